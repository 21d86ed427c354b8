#include "ResultWindowFixture.h"

#include "ScriptSteps.h"
#include "exports/HeatScale.h"

#include <QPushButton>
#include <QTest>

#include <limits>

namespace tarnwick::gui::test {
namespace {

// Two stops and two vowels, interleaved. With the bundled chart a and i share
// the most classes (4 of 6), then p and t (2 of 6) beat every pair across
// (2 of 7), so grouping puts the stops together and the vowels together.
const QByteArray kStopsAndVowels = "p\r\na\r\nt\r\ni\r\nNoMorePhones\r\n";
// The toy chart's three segments alone: one class, -voice +nasal, holds none of them.
const QByteArray kThreeSegments = "p\r\nb\r\nm\r\nNoMorePhones\r\n";

} // namespace

QList<TableLine> ReadTable(const QString& path) {
    QList<TableLine> lines;
    for (const QString& text : QString::fromUtf8(ReadFile(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList words = text.split(QLatin1Char(' '));
        const QStringList counts = words.value(2).split(QLatin1Char('/'));
        // In single precision, as the table computes it.
        const float total = counts.value(1).toFloat();
        const double ratio = total == 0 ? std::numeric_limits<double>::quiet_NaN() : counts.value(0).toFloat() / total;
        lines.append({text, words.value(0), words.value(1), ratio});
    }
    return lines;
}

QColor Heat(double ratio) {
    const Rgb colour = HeatColour(ratio);
    return {colour.red, colour.green, colour.blue};
}

void ResultWindowFixture::Start() {
    programFolder_ = std::make_unique<ProgramFolder>();
    QVERIFY(programFolder_->IsValid());
    folder_ = programFolder_->Path();
    WriteFile(folder_, "three.inv", kThreeSegments);
    WriteFile(folder_, "stops-and-vowels.inv", kStopsAndVowels);
    script_ = std::make_unique<ModalScript>();
    script_->Pass(kWorkingTitle);
    person_ = std::make_unique<QtPerson>(folder_);
    main_ = std::make_unique<MainWindow>(folder_, *person_);
}

void ResultWindowFixture::Finish() {
    const QStringList unexpected = script_->Unexpected();
    main_.reset();
    script_.reset();
    person_.reset();
    programFolder_.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(" | ")));
}

void ResultWindowFixture::UseBundledTables() {
    WriteFile(folder_, "OLDFEAT.TXT", ReadFile(QString::fromStdString(tarnwick::test::BundledChart())));
    WriteFile(folder_, "DIACRITICS.TXT", ReadFile(QString::fromStdString(tarnwick::test::BundledTable())));
}

bool ResultWindowFixture::StartedOn(const QString& inventory, const QString& subfolder) {
    script_->On(kChooserTitle, OpenInventory(inventory, subfolder));
    return main_->StartUp();
}

ResultWindow* ResultWindowFixture::Calculated(const QString& inventory, const QString& subfolder) {
    if (!StartedOn(inventory, subfolder))
        return nullptr;
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdResult"), Qt::LeftButton);
    return Child<ResultWindow>(main_.get(), "frmResult");
}

} // namespace tarnwick::gui::test
