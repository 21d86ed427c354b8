#include "ResultWindow.h"

#include "calc/RunCalculation.h"

#include "ClassBrowser.h"
#include "CoreText.h"
#include "HeatMapView.h"
#include "IpaFont.h"
#include "LookUp.h"
#include "MessageBox.h"
#include "ObjectNames.h"
#include "PairTableModel.h"
#include "calc/ClassListing.h"
#include "calc/PairMatrix.h"
#include "exports/HeatMapSvg.h"
#include "phonecodes/FeatureBundle.h"
#include "phonecodes/PhoneLabel.h"
#include "phonecodes/PhoneNames.h"
#include "tables/TextSink.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tarnwick::gui {
namespace {

constexpr int kClassListWidth = 460;
constexpr QSize kSmallest(800, 500);
// Wide enough for a printed page at 300 dots per inch; the largest still fits in memory easily.
constexpr int kPngWidth = 2000;
constexpr int kSmallestPng = 200;
constexpr int kLargestPng = 8000;

// Above the map on screen, in the PNG and in the SVG.
QString MapTitle(const QString& inventoryFile) {
    return QObject::tr("Similarity of the phones of %1").arg(inventoryFile);
}

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "the similarities as a square matrix" and ".csv": "The similarities as a square matrix (.csv)".
QString ExportLabel(const Export& row) {
    QString label = FromView(row.contents);
    label[0] = label[0].toUpper();
    return QStringLiteral("%1 (%2)").arg(label, FromView(row.extension));
}

} // namespace

ResultWindow::ResultWindow(QWidget* owner, Person& person)
    : QWidget(owner, Qt::Window), person_(person), model_(new PairTableModel(this)), heatMap_(new HeatMapView(model_)),
      scroll_(new QScrollArea), groupedCheck_(new QCheckBox(tr("Group similar phones"), this)),
      savePngButton_(new QPushButton(tr("Save as PNG..."), this)), pngWidth_(new QSpinBox(this)),
      saveSvgButton_(new QPushButton(tr("Save as SVG..."), this)), saveTableButton_(ExportButton()),
      pairLine_(new QLabel(this)), bundleLine_(new QLabel(this)), classBrowser_(new ClassBrowser(this)),
      lookUp_(new LookUp(this)), sideTabs_(new QTabWidget(this)), splitter_(new QSplitter(this)) {
    setObjectName(names::kResultWindow);
    setWindowTitle(QStringLiteral("Result"));
    // Children take the font too: phone labels in the map, the lists and the line under the pointer.
    setFont(IpaFont(font()));
    heatMap_->setObjectName(names::kHeatMap);
    groupedCheck_->setObjectName(names::kGroupedCheck);
    groupedCheck_->setToolTip(tr("Order the phones by average-linkage clustering, similar phones side by side"));
    savePngButton_->setObjectName(names::kSavePngButton);
    pngWidth_->setObjectName(names::kPngWidth);
    pngWidth_->setRange(kSmallestPng, kLargestPng);
    pngWidth_->setValue(kPngWidth);
    pngWidth_->setSingleStep(100);
    pngWidth_->setSuffix(tr(" px wide"));
    pngWidth_->setToolTip(tr("Width of the PNG picture; its height follows"));
    saveSvgButton_->setObjectName(names::kSaveSvgButton);
    pairLine_->setObjectName(names::kPairLine);
    pairLine_->setTextFormat(Qt::PlainText);
    pairLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bundleLine_->setObjectName(names::kBundleLine);
    bundleLine_->setTextFormat(Qt::PlainText);
    bundleLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bundleLine_->setWordWrap(true);

    scroll_->setWidget(heatMap_);
    scroll_->setWidgetResizable(true); // the squares grow with the window, down to legible labels
    scroll_->setBackgroundRole(QPalette::Base);
    auto* controls = new QHBoxLayout;
    controls->addWidget(groupedCheck_);
    controls->addStretch();
    controls->addWidget(savePngButton_);
    controls->addWidget(pngWidth_);
    controls->addWidget(saveSvgButton_);
    controls->addWidget(saveTableButton_);
    auto* mapSide = new QWidget;
    auto* mapLayout = new QVBoxLayout(mapSide);
    mapLayout->setContentsMargins({});
    mapLayout->addLayout(controls);
    mapLayout->addWidget(scroll_, 1);
    mapLayout->addWidget(pairLine_);
    mapLayout->addWidget(bundleLine_);

    splitter_->addWidget(mapSide);
    sideTabs_->setObjectName(names::kSideTabs);
    sideTabs_->addTab(classBrowser_, tr("Classes"));
    sideTabs_->addTab(lookUp_, tr("Look-up"));
    splitter_->addWidget(sideTabs_);
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);
    splitter_->setChildrenCollapsible(false); // neither side can be dragged out of sight
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_);
    resize(kSmallest);

    connect(heatMap_, &HeatMapView::PairPointedAt, pairLine_, &QLabel::setText);
    connect(heatMap_, &HeatMapView::PhonesPointedAt, this, &ResultWindow::OnPhonesPointedAt);
    connect(groupedCheck_, &QCheckBox::toggled, this, &ResultWindow::OnGroupedToggled);
    connect(savePngButton_, &QPushButton::clicked, this, &ResultWindow::OnSavePngClicked);
    connect(saveSvgButton_, &QPushButton::clicked, this, &ResultWindow::OnSaveSvgClicked);
}

// Pictures are saved by the buttons beside the map; the others are the
// command line's tables, one menu entry each.
QToolButton* ResultWindow::ExportButton() {
    auto* button = new QToolButton(this);
    button->setObjectName(names::kSaveTableButton);
    button->setText(tr("Save table"));
    button->setToolTip(tr("The files the command line writes for this run, byte for byte"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    for (const Export& row : kExports) {
        // The report and the table are written beside the inventory already.
        if (row.picture || row.Always())
            continue;
        QAction* action = menu->addAction(ExportLabel(row) + QStringLiteral("..."));
        action->setObjectName(names::kSaveExportPrefix + FromView(row.extension));
        connect(action, &QAction::triggered, this, [this, &row] { OnSaveExportChosen(row); });
    }
    button->setMenu(menu);
    return button;
}

namespace {

// "b: +voice -nasal -sonorant": a phone's label and the feature values it has
// after its diacritics; features that don't apply (0) are left out.
QString PhoneBundleText(const Tables& tables, int phone) {
    const std::string bundle = BundleText(tables, FeatureBundle(tables, tables.Phone(phone)));
    return FromCoreText(PhoneLabel(tables, tables.Phone(phone)) + ":" + (bundle.empty() ? "" : " ") + bundle);
}

} // namespace

void ResultWindow::OnPhonesPointedAt(int rowPhone, int columnPhone) {
    if (rowPhone <= 0 || columnPhone <= 0) {
        bundleLine_->clear();
        return;
    }
    bundleLine_->setText(PhoneBundleText(tables_, rowPhone) + QStringLiteral("   ") +
                         PhoneBundleText(tables_, columnPhone));
}

void ResultWindow::ShowResult(std::shared_ptr<const Result> result) {
    result_ = std::move(result);
    tables_ = result_->WithInventory();
    inventoryFile_ = FromCoreFileName(tables_.InventoryFile);
    inventoryFolder_ = FromCoreFileName(tables_.InventoryDir);
    setWindowTitle(tr("Result for %1").arg(inventoryFile_));
    model_->SetMatrix(result_->pairs);
    heatMap_->SetTitle(MapTitle(inventoryFile_));
    QStringList labels;
    for (int phone = 1; phone <= model_->Matrix().Size(); ++phone)
        labels << FromCoreText(model_->Matrix().Label(phone));
    classBrowser_->SetClasses(ListClasses(result_->Search()), labels);
    lookUp_->SetResult(result_, labels);
    if (!isVisible())
        FitToResult();
}

// The whole map beside the class list, as far as the screen allows; once
// the window is up its size is the person's.
void ResultWindow::FitToResult() {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const QSize map = heatMap_->sizeHint() + QSize(2 * scroll_->frameWidth() + scrollBar, 2 * scroll_->frameWidth());
    const int chrome = 2 * (savePngButton_->sizeHint().height() + layout()->contentsMargins().top());
    const QSize wanted(map.width() + kClassListWidth, map.height() + chrome + pairLine_->sizeHint().height());
    const QSize room = screen()->availableGeometry().size() * 9 / 10;
    resize(wanted.expandedTo(kSmallest).boundedTo(room.expandedTo(kSmallest)));
    // A map too large for the window scrolls and shrinks; the class list keeps room for its columns.
    const int classList = std::max(std::min(kClassListWidth, width() * 2 / 5), width() - map.width());
    splitter_->setSizes({width() - classList, classList});
}

void ResultWindow::OnGroupedToggled(bool grouped) {
    model_->SetGrouped(grouped);
}

bool ResultWindow::SavePng(const QString& path, int width) {
    const QImage picture = heatMap_->Picture(width);
    if (picture.isNull())
        return Written(path, false, tr("a picture %1 pixels wide is too large").arg(width), tr("the heat map"));
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
    return Written(path, written, file.errorString(), tr("the heat map"));
}

bool ResultWindow::SaveSvg(const QString& path) {
    const std::string svg =
        HeatMapSvg(model_->Matrix(), result_->phones, model_->Order(), ToCoreText(MapTitle(inventoryFile_)));
    return WriteBytes(path, svg, tr("the heat map"));
}

bool ResultWindow::SaveExport(const Export& row, const QString& path) {
    StringSink bytes;
    result_->Write(row, bytes, ToCoreText(MapTitle(inventoryFile_)),
                   model_->Grouped() ? PhoneOrder::Clustered : PhoneOrder::Inventory);
    return WriteBytes(path, bytes.Text(), FromView(row.what));
}

bool ResultWindow::WriteBytes(const QString& path, const std::string& bytes, const QString& what) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit();
    return Written(path, written, file.errorString(), what);
}

bool ResultWindow::Written(const QString& path, bool written, const QString& why, const QString& what) {
    if (!written)
        person_.ShowMessage(
            ToCoreText(tr("%1: %2 can't be written (%3).").arg(QDir::toNativeSeparators(path), what, why)), kErrorTitle,
            {Buttons::Ok, Icon::Exclamation});
    return written;
}

void ResultWindow::OnSavePngClicked() {
    const QString path =
        AskFileName(tr("Save the heat map as PNG"), tr("PNG pictures (*.png)"), QStringLiteral(".png"));
    if (!path.isEmpty())
        SavePng(path, pngWidth_->value());
}

void ResultWindow::OnSaveSvgClicked() {
    const QString path =
        AskFileName(tr("Save the heat map as SVG"), tr("SVG pictures (*.svg)"), QStringLiteral(".svg"));
    if (!path.isEmpty())
        SaveSvg(path);
}

void ResultWindow::OnSaveExportChosen(const Export& row) {
    const QString extension = FromView(row.extension);
    const QString filter = ExportLabel(row).replace(QStringLiteral("(."), QStringLiteral("(*."));
    const QString path = AskFileName(tr("Save %1").arg(FromView(row.what)), filter, extension);
    if (!path.isEmpty())
        SaveExport(row, path);
}

QString ResultWindow::AskFileName(const QString& title, const QString& filter, const QString& extension) {
    QFileDialog dialog(
        this, title,
        QDir(inventoryFolder_)
            .filePath(FromCoreFileName(OutputName(ToCoreFileName(inventoryFile_), ToCoreText(extension)))),
        filter);
    dialog.setObjectName(names::kSaveDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension.mid(1)); // ".classes.tsv": "classes.tsv" after a name typed without it
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace tarnwick::gui
