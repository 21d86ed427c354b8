// Fixtures: tiny input files for the window tests, and helpers to place them
// and to work the lists of the chooser.
#pragma once

#include "support/Fixtures.h"
#include "support/ScopedVariable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QTemporaryDir>

class QListWidget;
class QTreeWidget;

namespace tarnwick::gui::test {

// Titles of the windows a test waits for.
inline const QString kChooserTitle = QStringLiteral("Choose a phoneme inventory:");
inline const QString kWorkingTitle = QStringLiteral("Calculating similarity ...");

// Three features, three segments: p, b, m; and that chart cut off before its end marker.
inline const QByteArray kChart = QByteArray::fromStdString(tarnwick::test::kStopsChart);
inline const QByteArray kTruncatedChart = QByteArray::fromStdString(tarnwick::test::kTruncatedStopsChart);

// One diacritic, the ring below (U+0325), which makes a voiced segment voiceless.
inline const QByteArray kDiacritics = "voiceless,\xCC\xA5,subscript,+,None,None\r\n"
                                      "EndOfRequirements\r\n"
                                      "-,None,None\r\n";

// p, b, m and a voiceless m.
inline const QByteArray kInventory = "p\r\nb\r\nm\r\nm\xCC\xA5\r\nNoMorePhones\r\n";

// The velar fricative (U+0263) is no segment of the chart.
inline const QByteArray kUnusableSymbol = "\xC9\xA3";
inline const QByteArray kInventoryWithUnusableSymbol = "p\r\n" + kUnusableSymbol + "\r\nb\r\nNoMorePhones\r\n";

// The bundled zulu.inv less its three breathy-voiced nasal clicks and its
// breathy-voiced lateral fricative: 44 phones, a crowded map and long class rows.
inline constexpr int kZulu44Phones = 44;
QByteArray Zulu44();

// Writes the bytes to folder/name, making the folders on the way.
void WriteFile(const QString& folder, const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);
// Names in a folder, sorted, hidden ones too.
QStringList FolderEntries(const QString& folder);

// A program folder for one test: bin/ in a fresh temporary folder, holding the
// chart, the diacritic table and toy.inv; no other place holds tables
// ($TARNWICK_DATA is unset meanwhile). The process's current folder is put
// back as it was when this is dropped.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    bool IsValid() const { return root_.isValid(); }
    const QString& Path() const { return path_; }
    // Where an installation keeps its tables: bin/../share/tarnwick.
    QString InstalledTables() const;

private:
    tarnwick::test::ScopedVariable dataVariable_;
    QString startFolder_;
    QTemporaryDir root_;
    QString path_;
};

QStringList Entries(const QListWidget* list);
// Click and double-click as a mouse does them; false when there is no such entry.
bool ClickItem(QListWidget* list, const QString& text);
bool DoubleClickItem(QListWidget* list, const QString& text);
bool DoubleClickFolder(QTreeWidget* folders, const QString& name);

} // namespace tarnwick::gui::test
