// CoreText: the core's text (UTF-8) and file names (the system's encoding) as
// Qt strings and back.
#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace tarnwick::gui {

inline QString FromCoreText(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string ToCoreText(const QString& text) {
    return text.toStdString();
}

inline QString FromCoreFileName(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

inline std::string ToCoreFileName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// Messages end their lines with CR LF, as the files do; labels break at LF alone.
inline QString ForDisplay(const std::string& text) {
    return FromCoreText(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace tarnwick::gui
