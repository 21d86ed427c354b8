// What the result window saves: the heat map as PNG at a chosen width and as
// SVG, and the command line's tables byte for byte; where it proposes to save
// them, and what a person reads when a file can't be written.
#include "HeatMapView.h"
#include "ResultWindow.h"
#include "ResultWindowFixture.h"
#include "ScriptSteps.h"
#include "WindowTest.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using namespace tarnwick;
using namespace tarnwick::gui;
using namespace tarnwick::gui::test;

namespace {

// Builds the QString from the row's extension by UTF-8 decoding exactly size() bytes from data(),
// so the text needs no terminator. An example is ".classes.tsv".
QString Extension(const Export& row) {
    return QString::fromUtf8(row.extension.data(), static_cast<qsizetype>(row.extension.size()));
}

// The row of kExports for extension; the end when there is none.
const Export* ExportWith(const QString& extension) {
    // std::find_if scans kExports in order and returns the first row whose extension equals the
    // argument exactly, so ".csv" never matches ".pairs.csv". Compare the result with
    // kExports.end() before dereferencing it.
    return std::find_if(kExports.begin(), kExports.end(),
                        [&](const Export& row) { return Extension(row) == extension; });
}

} // namespace

// QtTest calls init before each test function and each of its data rows, and calls cleanup after
// it. Every row therefore starts from a fresh program folder, script and main window, and leaves
// nothing behind for the next row.
class ResultWindowExportTest : public ResultWindowFixture {
    Q_OBJECT

private slots:
    void init() { Start(); }
    void cleanup() { Finish(); }
    void savesTheHeatMapAsShown_data();
    void savesTheHeatMapAsShown();
    void saveButtonsAskWhereToSave_data();
    void saveButtonsAskWhereToSave();
    void tableExportsWriteWhatTheCommandLineWrites_data();
    void tableExportsWriteWhatTheCommandLineWrites();
    void unwritableFileIsReported_data();
    void unwritableFileIsReported();
    void savedSvgRendersWithRsvgConvert_data();
    void savedSvgRendersWithRsvgConvert();
};

// A row names the inventory, whether the bundled chart and table replace the toy ones, and whether
// the map is grouped. It also gives the labels expected down the map in that state. The grouped
// row expects p t a i although the file lists p a t i, so the saved picture must follow the
// grouped order.
void ResultWindowExportTest::savesTheHeatMapAsShown_data() {
    QTest::addColumn<QString>("inventory");
    QTest::addColumn<bool>("bundledTables");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("width"); // of the PNG picture

    QTest::newRow("inventory order, a diacritic")
        << "toy.inv" << false << false << QStringList({"p", "b", "m", kVoicelessM}) << 2000;
    // Grouping needs the bundled tables, because that chart is what makes the stops and the vowels
    // pair off as in the fixture's stops-and-vowels comment.
    QTest::newRow("grouped") << "stops-and-vowels.inv" << true << true << QStringList({"p", "t", "a", "i"}) << 2000;
    // The 300 and 5000 widths check that the proportion and cell-size checks below hold well under
    // and well over the spin box's default of 2000.
    QTest::newRow("small picture") << "toy.inv" << false << false << QStringList({"p", "b", "m", kVoicelessM}) << 300;
    QTest::newRow("large picture") << "toy.inv" << false << false << QStringList({"p", "b", "m", kVoicelessM}) << 5000;
}

void ResultWindowExportTest::savesTheHeatMapAsShown() {
    QFETCH(QString, inventory);
    QFETCH(bool, bundledTables);
    QFETCH(bool, grouped);
    QFETCH(QStringList, order);
    QFETCH(int, width);
    if (bundledTables)
        UseBundledTables();
    // Calculated runs start-up on the inventory, one calculation and Show Result. It yields
    // nullptr when start-up fails, and the QVERIFY stops the test there.
    ResultWindow* window = Calculated(inventory);
    QVERIFY(window != nullptr);
    if (grouped)
        QTest::mouseClick(Child<QCheckBox>(window, "chkGrouped"), Qt::LeftButton);
    // The run writes its table beside the inventory under the inventory's complete base name, so
    // "toy.inv" gives "toy.stb". The table is read before any save so the colours can be checked
    // against it.
    const QList<TableLine> table = ReadTable(folder_ + "/" + QFileInfo(inventory).completeBaseName() + ".stb");
    auto* map = Child<HeatMapView>(window, "picHeatMap");
    const QString png = folder_ + "/out/heat.png";
    const QString svg = folder_ + "/out/heat.svg";
    // mkdir returns false when "out" already exists, so this check also makes sure the files below
    // are new.
    QVERIFY(QDir(folder_).mkdir("out"));

    // Both saves must return true here. The false case, with its message box, is exercised in
    // unwritableFileIsReported.
    QVERIFY(window->SavePng(png, width));
    QVERIFY(window->SaveSvg(svg));

    const QImage picture(png);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.width(), width);
    // The whole size must equal what the view computes for that width, so the picture's height
    // comes from PictureSize and not from the screen.
    QCOMPARE(picture.size(), map->PictureSize(width));
    // The same picture at any size: in proportion to the one at the screen's size.
    const QSize ordinary = map->sizeHint();
    // This is the proportion check, cross-multiplied to stay in integers: the height may differ
    // from width·H/W by at most one pixel. For example, with a sizeHint of 400×300 and a width of
    // 2000 the exact height is 1500, and 1499 passes because |1499·400 − 300·2000| = 400 ≤ 400.
    QVERIFY(qAbs(picture.height() * ordinary.width() - ordinary.height() * width) <= ordinary.width());
    // The squares together must be narrower than the whole picture, which leaves room for the
    // labels, but wider than an eighth of it. At width 300 with four phones, a cell must be at
    // least 10 px (4·10 > 37) and at most 74 px.
    QVERIFY(map->PictureCellRect(width, 0, 0).width() * order.size() < width);
    QVERIFY(map->PictureCellRect(width, 0, 0).width() * order.size() > width / 8);
    // Each square in the colour of its pair's ratio in the table, in the order shown.
    for (const TableLine& line : table) {
        // Each position is looked up in the expected order, not the file's. A picture drawn in the
        // ungrouped order would put the wrong colour at these cells.
        const int i = static_cast<int>(order.indexOf(line.left));
        const int j = static_cast<int>(order.indexOf(line.right));
        // Both squares of a pair are checked, above and below the diagonal, against the
        // single-precision ratio that ReadTable computes.
        QCOMPARE(picture.pixelColor(map->PictureCellRect(width, i, j).center()), Heat(line.ratio));
        QCOMPARE(picture.pixelColor(map->PictureCellRect(width, j, i).center()), Heat(line.ratio));
    }
    // Cell (1,1) lies on the diagonal, where a phone meets itself, so its colour is the one for a
    // ratio of 1.
    QCOMPARE(picture.pixelColor(map->PictureCellRect(width, 1, 1).center()), Heat(1.0));

    // The SVG is decoded as UTF-8 so that titles holding the diacritic compare equal to the
    // table's lines.
    const QString text = QString::fromUtf8(ReadFile(svg));
    QVERIFY(text.startsWith("<?xml"));
    QVERIFY(text.contains("<svg "));
    for (const TableLine& line : table)
        QCOMPARE(text.count("<title>" + line.text + "</title>"), 2);
    QStringList rows;
    // The pattern captures the text of each <text class="row" …> element. globalMatch yields the
    // matches in file order, so the label list is compared in the order the SVG writes it.
    const QRegularExpression rowLabel(QStringLiteral("<text class=\"row\"[^>]*>([^<]*)</text>"));
    for (const QRegularExpressionMatch& match : rowLabel.globalMatch(text))
        rows << match.captured(1);
    QCOMPARE(rows, order);
}

// The button is the object name of either a push button or, when it starts with "act", a menu
// action. The title is the dialog's title the script waits for. Proposed is the file name the
// dialog preselects, and written is the single new file expected in the folder.
void ResultWindowExportTest::saveButtonsAskWhereToSave_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("typed"); // empty: Cancel
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("width"); // set in the window before the click; 0: as it opens

    // A name typed without a suffix gets the format's suffix: "picture" becomes "picture.png".
    QTest::newRow("PNG, name without suffix") << "cmdSavePng"
                                              << "Save the heat map as PNG"
                                              << "toy.png"
                                              << "picture"
                                              << "picture.png" << 0;
    // The width 1234 is set in the spin box before the click, and the saved PNG must have exactly
    // that width.
    QTest::newRow("PNG, a width chosen") << "cmdSavePng"
                                         << "Save the heat map as PNG"
                                         << "toy.png"
                                         << "toy.png"
                                         << "toy.png" << 1234;
    QTest::newRow("SVG, proposed name") << "cmdSaveSvg"
                                        << "Save the heat map as SVG"
                                        << "toy.svg"
                                        << "toy.svg"
                                        << "toy.svg" << 0;
    QTest::newRow("matrix, proposed name") << "actSave.csv"
                                           << "Save the matrix"
                                           << "toy.csv"
                                           << "toy.csv"
                                           << "toy.csv" << 0;
    // The table's whole two-part extension is appended, not just ".tsv", so "classes" becomes
    // "classes.classes.tsv".
    QTest::newRow("class table, name without suffix") << "actSave.classes.tsv"
                                                      << "Save the class table"
                                                      << "toy.classes.tsv"
                                                      << "classes"
                                                      << "classes.classes.tsv" << 0;
    // An empty typed name makes the handler reject the dialog, so nothing may be written and the
    // folder must stay as it was.
    QTest::newRow("SVG, cancelled") << "cmdSaveSvg"
                                    << "Save the heat map as SVG"
                                    << "toy.svg"
                                    << ""
                                    << "" << 0;
}

void ResultWindowExportTest::saveButtonsAskWhereToSave() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, width);
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    auto* pngWidth = Child<QSpinBox>(window, "spnPngWidth");
    // The spin box opens at 2000, which is also the width expected below when a row sets no width.
    QCOMPARE(pngWidth->value(), 2000); // wide enough for print
    if (width > 0)
        pngWidth->setValue(width);
    // The folder is listed before the click. Afterwards it must hold exactly these entries plus
    // the one written file, so any stray file fails the test.
    const QStringList before = FolderEntries(folder_);
    QStringList proposedFiles;
    // The step is registered before the click because the file dialog is modal: the handler runs
    // while the dialog is open. It reads selectedFiles before typing changes the selection.
    script_->On(title, [&](QWidget* dialogWindow) {
        auto* dialog = qobject_cast<QFileDialog*>(dialogWindow);
        proposedFiles = dialog->selectedFiles();
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        // "fileNameEdit" is the object name of the file-name line edit in Qt's own widget-based
        // QFileDialog. Pressing Return in it accepts the dialog.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });

    // The Save table entries are QActions, so they are triggered directly instead of clicked.
    if (button.startsWith("act")) // an entry of the Save table menu
        Child<QAction>(window, qPrintable(button))->trigger();
    else
        QTest::mouseClick(Child<QPushButton>(window, qPrintable(button)), Qt::LeftButton);

    VERIFY_SCRIPT_PLAYED(*script_);
    // The proposed path lies in the inventory's folder and is named from its stem, as in "toy.inv"
    // giving "toy.png" or "toy.classes.tsv".
    QCOMPARE(proposedFiles, QStringList({folder_ + "/" + proposed})); // beside the inventory
    QStringList after = before;
    if (!written.isEmpty()) {
        after = QStringList(before) << written;
        // The expected list is sorted before it is compared with the folder's listing.
        after.sort();
        // The file must exist and must not be empty.
        QVERIFY(!ReadFile(folder_ + "/" + written).isEmpty());
    }
    QCOMPARE(FolderEntries(folder_), after);
    if (written.endsWith(".png"))
        QCOMPARE(QImage(folder_ + "/" + written).width(), width > 0 ? width : 2000);
}

void ResultWindowExportTest::tableExportsWriteWhatTheCommandLineWrites_data() {
    QTest::addColumn<QString>("inventory");
    QTest::addColumn<bool>("grouped"); // the map's order, which the tables don't follow

    // The grouped row changes the map's order, so the byte comparison shows that the saved tables
    // keep their own order regardless.
    QTest::newRow("a diacritic, a class without phones") << "toy.inv" << false;
    QTest::newRow("zulu, 44 phones, grouped") << "zulu-44.inv" << true;
}

// The command-line program writes every table export into cli/, and the window saves each of its
// Save table actions into window/. The test then compares the two sets of files byte for byte.
void ResultWindowExportTest::tableExportsWriteWhatTheCommandLineWrites() {
    QFETCH(QString, inventory);
    QFETCH(bool, grouped);
    // The zulu inventory uses the bundled chart and table, and its file is written here. The toy
    // inventory is already in the fixture's folder.
    if (inventory == "zulu-44.inv") {
        UseBundledTables();
        WriteFile(folder_, inventory, Zulu44());
    }
    ResultWindow* window = Calculated(inventory);
    QVERIFY(window != nullptr);
    if (grouped)
        QTest::mouseClick(Child<QCheckBox>(window, "chkGrouped"), Qt::LeftButton);
    // Separate folders let both sides write files with the same names.
    QVERIFY(QDir(folder_).mkdir("cli"));
    QVERIFY(QDir(folder_).mkdir("window"));
    // Every table the command line exports: the window must offer each.
    QStringList tables;
    QStringList arguments = {"calc",         "--quiet",
                             "--features",   folder_ + "/OLDFEAT.TXT",
                             "--diacritics", folder_ + "/DIACRITICS.TXT",
                             "--out-dir",    folder_ + "/cli"};
    // Picture rows and rows for which Always() holds get no flag and are not expected among the
    // window's actions. Each remaining row adds both its extension and its command-line flag.
    for (const Export& row : kExports)
        if (!row.picture && !row.Always()) {
            tables << Extension(row);
            arguments << QString::fromUtf8(row.flag.data(), static_cast<qsizetype>(row.flag.size()));
        }
    QProcess cli;
    // The inventory's path is appended as the last argument, after all the flags.
    cli.start(TARNWICK_PROGRAM, arguments << folder_ + "/" + inventory);
    // The wait allows up to 120000 ms (two minutes). A non-zero exit reports the program's
    // standard error.
    QVERIFY(cli.waitForFinished(120000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

    const QString stem = QFileInfo(inventory).completeBaseName();
    QStringList compared;
    for (const auto* action : window->findChildren<QAction*>(QRegularExpression("^actSave"))) {
        // The extension is whatever follows "actSave" in the action's object name, so
        // "actSave.pairs.csv" gives ".pairs.csv".
        const QString extension = action->objectName().mid(QStringLiteral("actSave").size());
        const Export* row = ExportWith(extension);
        QVERIFY2(row != kExports.end(), qPrintable(extension));
        const QString saved = folder_ + "/window/" + stem + extension;

        // SaveExport writes straight to the given path without a dialog.
        QVERIFY(window->SaveExport(*row, saved));

        const QByteArray written = ReadFile(folder_ + "/cli/" + stem + extension);
        QVERIFY2(!written.isEmpty(), qPrintable(extension));
        QCOMPARE(ReadFile(saved), written);
        compared << extension;
    }
    // List equality requires the same extensions, with none missing or extra on either side, and
    // also requires findChildren to meet the actions in kExports' order.
    QCOMPARE(compared, tables);
    // This check makes sure the three known tables are among those compared, so an empty export
    // list cannot pass unnoticed.
    QVERIFY(tables.contains(".csv") && tables.contains(".pairs.csv") && tables.contains(".classes.tsv"));
}

void ResultWindowExportTest::unwritableFileIsReported_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("what"); // as the message names it
    QTest::newRow("PNG") << "png"
                         << "the heat map";
    QTest::newRow("SVG") << "svg"
                         << "the heat map";
    QTest::newRow("matrix") << "csv"
                            << "the matrix";
}

void ResultWindowExportTest::unwritableFileIsReported() {
    QFETCH(QString, format);
    QFETCH(QString, what);
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    const QString path = folder_ + "/gone/heat." + format;
    BoxSeen error;
    // The step fills error, whose text and icon are checked below, and presses Ok on the box
    // titled "Tarnwick".
    script_->On("Tarnwick", ReadThenPress(error, QMessageBox::Ok));

    // saved starts true, so the !saved check below proves that the call itself returned false.
    bool saved = true;
    if (format == "png")
        saved = window->SavePng(path, 2000);
    else if (format == "svg")
        saved = window->SaveSvg(path);
    else
        saved = window->SaveExport(*ExportWith(".csv"), path);

    QVERIFY(!saved);
    VERIFY_SCRIPT_PLAYED(*script_);
    // The path is shown with the platform's separators, followed by the thing named, as in
    // ".../gone/heat.png: the heat map can't be written".
    QVERIFY2(error.text.startsWith(QDir::toNativeSeparators(path) + ": " + what + " can't be written"),
             qPrintable(error.text));
    QCOMPARE(error.icon, QMessageBox::Warning);
    QVERIFY(!QFileInfo::exists(folder_ + "/gone"));
    QVERIFY(window->isVisible()); // the program goes on
}

void ResultWindowExportTest::savedSvgRendersWithRsvgConvert_data() {
    QTest::addColumn<QString>("inventory");
    QTest::addColumn<bool>("grouped");
    QTest::newRow("toy, a diacritic") << "toy.inv" << false;
    QTest::newRow("zulu, 44 phones, grouped") << "zulu-44.inv" << true;
}

// Pictures in papers go through converters; librsvg's is a common one.
void ResultWindowExportTest::savedSvgRendersWithRsvgConvert() {
    QFETCH(QString, inventory);
    QFETCH(bool, grouped);
    // findExecutable searches PATH and returns an empty string when nothing is found, in which
    // case the test is skipped.
    const QString converter = QStandardPaths::findExecutable("rsvg-convert");
    if (converter.isEmpty())
        QSKIP("rsvg-convert is not installed (Debian: librsvg2-bin)");
    if (inventory == "zulu-44.inv") {
        UseBundledTables();
        WriteFile(folder_, inventory, Zulu44());
    }
    ResultWindow* window = Calculated(inventory);
    QVERIFY(window != nullptr);
    if (grouped)
        QTest::mouseClick(Child<QCheckBox>(window, "chkGrouped"), Qt::LeftButton);
    QVERIFY(window->SaveSvg(folder_ + "/heat.svg"));

    QProcess convert;
    // rsvg-convert renders the saved SVG to a PNG in the same folder, with a wait of up to 60000
    // ms.
    convert.start(converter, {"--format", "png", "--output", folder_ + "/heat.png", folder_ + "/heat.svg"});
    QVERIFY(convert.waitForFinished(60000));
    // The NormalExit check separates a crash of the converter from a non-zero exit code, which the
    // next check reports along with its standard error.
    QCOMPARE(convert.exitStatus(), QProcess::NormalExit);
    QVERIFY2(convert.exitCode() == 0, convert.readAllStandardError().constData());
    const QImage rendered(folder_ + "/heat.png");
    QVERIFY(!rendered.isNull());
    // The diagonal's colour is there: the squares were drawn, not only the text.
    bool diagonal = false;
    // Every pixel is scanned until one matches Heat(1.0) exactly. QColor::rgb always gives an
    // opaque value, so only red, green and blue decide, and one exact pixel inside a square is
    // enough even if the edges are blended.
    for (int y = 0; y < rendered.height() && !diagonal; ++y)
        for (int x = 0; x < rendered.width() && !diagonal; ++x)
            diagonal = rendered.pixelColor(x, y).rgb() == Heat(1.0).rgb();
    QVERIFY(diagonal);
}

TARNWICK_WINDOW_TEST(ResultWindowExportTest)
#include "ResultWindowExportTest.moc"
