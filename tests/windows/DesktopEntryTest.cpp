// The desktop entry and the MIME type of inventories, as `cmake --install`
// puts them: a desktop that reads them offers tarnwick-gui for .inv files
// and starts it with the file.
#include "WindowTest.h"
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr const char* kInventoryType = "application/x-tarnwick-inventory";

// The value of key in the [Desktop Entry] group; empty when it has none.
QString EntryValue(const QByteArray& entry, const QString& key) {
    for (const QString& line : QString::fromUtf8(entry).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

} // namespace

class DesktopEntryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void entryStartsTheProgramWithTheFile();
    void inventoriesHaveTheirOwnType_data();
    void inventoriesHaveTheirOwnType();
    void entryPassesTheValidator();

private:
    QString prefix_ = QStringLiteral(TARNWICK_INSTALL_PREFIX);
    QString share_;
    QTemporaryDir home_;
};

void DesktopEntryTest::initTestCase() {
    QVERIFY(home_.isValid());
    share_ = prefix_ + "/share";
    QVERIFY2(QFile::exists(share_), "the build is installed by the test Install.Setup");
    // Only the installed MIME types, read before anything else asks for a type.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(share_));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
}

void DesktopEntryTest::entryStartsTheProgramWithTheFile() {
    QFile entry(share_ + "/applications/tarnwick-gui.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();

    QCOMPARE(EntryValue(text, "Type"), QStringLiteral("Application"));
    QCOMPARE(EntryValue(text, "Exec"), QStringLiteral("tarnwick-gui %f"));
    QVERIFY(QFile::exists(prefix_ + "/bin/tarnwick-gui"));
    QVERIFY(EntryValue(text, "MimeType").split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(kInventoryType));
}

void DesktopEntryTest::inventoriesHaveTheirOwnType_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");

    QTest::newRow("inventory") << "zulu.inv" << kInventoryType;
    QTest::newRow("inventory with dots in its name") << "my.dialect.inv" << kInventoryType;
    QTest::newRow("class report") << "zulu.sbs"
                                  << "";
    QTest::newRow("similarity table") << "zulu.stb"
                                      << "";
}

void DesktopEntryTest::inventoriesHaveTheirOwnType() {
    QFETCH(QString, file);
    QFETCH(QString, type);
    const QMimeType found = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);

    if (type.isEmpty()) {
        QVERIFY(found.name() != kInventoryType);
        return;
    }
    QCOMPARE(found.name(), type);
    QVERIFY(found.inherits("text/plain")); // a text editor can open it too
}

void DesktopEntryTest::entryPassesTheValidator() {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian: desktop-file-utils)");
    QProcess validate;
    validate.start(validator, {share_ + "/applications/tarnwick-gui.desktop"});
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    QCOMPARE(validate.readAllStandardOutput(), QByteArray()); // no hints either
}

TARNWICK_WINDOW_TEST(DesktopEntryTest)
#include "DesktopEntryTest.moc"
