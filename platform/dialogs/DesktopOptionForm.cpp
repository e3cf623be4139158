/*
 * Shows the game's option form as a modal Qt dialog built from an OptionFormView, and passes every
 * user action to OptionFormEvents without changing any state itself. Run keeps a pointer to the
 * dialog only while exec runs, so Show and Close, called during that time, can reach it. Show
 * rebuilds the page's widgets only when pageSerial changes, then writes each control's state into
 * its widget with signals blocked, so those writes are not reported back. Text crosses every
 * boundary as Shift JIS, converted to and from UTF-8 here.
 */
#include "platform/dialogs/DesktopOptionForm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "platform/Encoding.h"

namespace platform {
namespace {

// Each string from the engine is Shift JIS and is converted before it reaches a widget.
QString Text(std::string_view sjis)
{
    return QString::fromStdString(SjisToUtf8(sjis));
}

// Takes 0xRRGGBB, e.g. 0x336699 gives red 0x33, green 0x66, blue 0x99.
QColor ColourOf(uint32_t rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

void PaintSwatch(QLabel& swatch, uint32_t rgb)
{
    // The colour is applied as a style sheet, e.g. background-color: #336699.
    swatch.setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(ColourOf(rgb).name()));
}

QPixmap PictureOf(const OptionControl& control)
{
    // The picture is used only when it holds exactly width times height pixels; otherwise the
    // image stays black.
    const size_t expected = size_t(control.pixelWidth) * size_t(control.pixelHeight);
    QImage image(control.pixelWidth, control.pixelHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (control.picture.size() == expected)
        for (int y = 0; y < control.pixelHeight; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < control.pixelWidth; ++x)
                row[x] = 0xFF000000u | control.picture[size_t(y) * size_t(control.pixelWidth) + size_t(x)];
        }
    return QPixmap::fromImage(image);
}

// A list view row on its own colour, its text in the inverted colour.
void SetRows(QTreeWidget& list, const OptionControl& control)
{
    list.clear();
    for (size_t i = 0; i < control.items.size(); ++i) {
        auto* item = new QTreeWidgetItem(&list, QStringList{Text(control.items[i])});
        // Rows with no colour given are white, which makes their text black: ~0xFFFFFF & 0xFFFFFF
        // = 0.
        const uint32_t rgb = i < control.itemColours.size() ? control.itemColours[i] : 0xFFFFFF;
        item->setBackground(0, ColourOf(rgb));
        // Example: background 0x102030 gives text 0xEFDFCF.
        item->setForeground(0, ColourOf(~rgb & 0xFFFFFF));
    }
}

}  // namespace

class DesktopOptionForm::Dialog : public QDialog {
public:
    Dialog(QWidget* owner, const OptionFormView& view, OptionFormEvents& events) : QDialog(owner), events_(events)
    {
        setWindowTitle(Text(view.caption));
        setFont(QFont(Text(view.fontFace), view.fontPoints));
        tabs_ = new QTabBar;
        for (const std::string& tab : view.tabs) tabs_->addTab(Text(tab));
        // A click outside any tab reports -1, which is skipped. The current tab shown is then set
        // by Show.
        QObject::connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
            if (index >= 0) events_.OnTabClicked(index);
        });
        pageFrame_ = new QVBoxLayout;
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (const OptionControl& control : view.buttons) {
            auto* button = new QPushButton(Text(control.text));
            const int id = control.id;
            // The button's id is copied into the lambda, so the control description need not
            // outlive it.
            QObject::connect(button, &QPushButton::clicked, this, [this, id] { events_.OnButtonClicked(id); });
            buttons->addWidget(button);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(tabs_);
        layout->addLayout(pageFrame_);
        layout->addLayout(buttons);
        // The dialog takes its layout's size and follows each page rebuild. The user cannot resize
        // it.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // The first page is built by the same path as later updates.
        Show(view);
    }

    // The close box and Escape are reported; the game decides whether the dialog closes.
    void reject() override { events_.OnClosed(); }
    // Calls done directly to get past the overridden reject, and that ends exec in Run.
    void Finish() { QDialog::done(QDialog::Rejected); }

    void Show(const OptionFormView& view)
    {
        // An out-of-range tab leaves the current one unchanged. The blocker keeps this change from
        // emitting the tab bar's signals.
        if (view.selectedTab >= 0 && view.selectedTab < tabs_->count()) {
            const QSignalBlocker blocker(tabs_);
            tabs_->setCurrentIndex(view.selectedTab);
        }
        // With an unchanged serial the widgets are kept and only their states are updated, so a
        // page is rebuilt only when the game marks it as new.
        if (!page_ || view.pageSerial != pageSerial_) BuildPage(view);
        // This also runs straight after a rebuild, which is how new widgets get their first state.
        for (const OptionControl& control : view.page) Update(control);
    }

private:
    void BuildPage(const OptionFormView& view)
    {
        if (page_) {
            // deleteLater rather than delete, so a widget whose own signal led here is not
            // destroyed while its handler still runs.
            page_->hide();
            page_->deleteLater();
        }
        widgets_.clear();
        pageSerial_ = view.pageSerial;
        page_ = new QWidget;
        auto* column = new QVBoxLayout(page_);
        std::map<int, QHBoxLayout*> rows;
        std::map<std::string, QVBoxLayout*> groups;
        std::map<int, bool> widens;  // rows with a control that takes the row's width
        for (const OptionControl& control : view.page) {
            // Controls with the same row number share one horizontal row. The first control of a
            // row decides where the row goes and into which group.
            QHBoxLayout*& row = rows[control.row];
            if (!row) {
                row = new QHBoxLayout;
                if (control.group.empty()) {
                    column->addLayout(row);
                } else {
                    // Groups are matched by title. All rows with that title go into one box,
                    // placed where the first of them appears.
                    QVBoxLayout*& group = groups[control.group];
                    if (!group) {
                        auto* box = new QGroupBox(Text(control.group));
                        group = new QVBoxLayout(box);
                        column->addWidget(box);
                    }
                    group->addLayout(row);
                }
            }
            QWidget* widget = Make(control);
            widget->setToolTip(Text(control.tooltip));
            row->addWidget(widget);
            // Only controls with a nonzero id can be updated later. If two controls share an id,
            // the later one wins.
            if (control.id != 0) widgets_[control.id] = widget;
            // A single wide control is enough to keep the row from getting a stretch.
            widens[control.row] |= control.kind == OptionControlKind::TrackBar ||
                                   control.kind == OptionControlKind::ListBox || control.kind == OptionControlKind::ListView;
        }
        // Rows of small controls keep them together at the left.
        for (const auto& [number, row] : rows)
            if (!widens[number]) row->addStretch();
        pageFrame_->addWidget(page_);
    }

    QWidget* Make(const OptionControl& control)
    {
        const int id = control.id;
        switch (control.kind) {
        case OptionControlKind::CheckBox: {
            auto* box = new QCheckBox(Text(control.text));
            QObject::connect(box, &QCheckBox::clicked, this, [this, id](bool on) { events_.OnChecked(id, on); });
            return box;
        }
        case OptionControlKind::ListBox: {
            auto* list = new QListWidget;
            for (const std::string& item : control.items) list->addItem(Text(item));
            // currentRowChanged gives -1 when the list loses its current row, and that is not
            // reported.
            QObject::connect(list, &QListWidget::currentRowChanged, this, [this, id](int row) {
                if (row >= 0) events_.OnSelected(id, row);
            });
            return list;
        }
        case OptionControlKind::ListView: {
            auto* list = new QTreeWidget;
            list->setHeaderLabels({Text(control.text)});
            list->setColumnWidth(0, control.columnWidth);
            list->setRootIsDecorated(false);
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->header()->setSectionsMovable(true);
            // Only double clicks are reported, as the row's index among the top-level items.
            QObject::connect(list, &QTreeWidget::itemDoubleClicked, this, [this, id, list](QTreeWidgetItem* item) {
                events_.OnActivated(id, list->indexOfTopLevelItem(item));
            });
            return list;
        }
        case OptionControlKind::TrackBar: {
            auto* holder = new QWidget;
            auto* layout = new QVBoxLayout(holder);
            layout->setContentsMargins(0, 0, 0, 0);
            // The optional caption goes above; the optional minimum and maximum labels go at the
            // ends of the slider.
            if (!control.text.empty()) layout->addWidget(new QLabel(Text(control.text)));
            auto* line = new QHBoxLayout;
            if (!control.minimumText.empty()) line->addWidget(new QLabel(Text(control.minimumText)));
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setRange(control.minimum, control.maximum);
            slider->setToolTip(Text(control.tooltip));
            QObject::connect(slider, &QSlider::valueChanged, this, [this, id](int value) { events_.OnTrackMoved(id, value); });
            line->addWidget(slider);
            if (!control.maximumText.empty()) line->addWidget(new QLabel(Text(control.maximumText)));
            layout->addLayout(line);
            // The holder stands for the control, and this map lets Update find the slider inside
            // it.
            sliders_[holder] = slider;
            return holder;
        }
        case OptionControlKind::EditBox: {
            auto* edit = new QLineEdit;
            edit->setMaximumWidth(60);
            QObject::connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
                // textEdited fires for the user's typing only, not for setText. The text goes back
                // to the engine as Shift JIS.
                events_.OnEdited(id, Utf8ToSjis(text.toStdString()));
            });
            return edit;
        }
        case OptionControlKind::Button: {
            auto* button = new QPushButton(Text(control.text));
            QObject::connect(button, &QPushButton::clicked, this, [this, id] { events_.OnButtonClicked(id); });
            return button;
        }
        case OptionControlKind::Swatch: {
            auto* swatch = new QLabel;
            swatch->setFixedSize(48, 24);
            return swatch;
        }
        case OptionControlKind::Picture: {
            auto* picture = new QLabel;
            picture->setFixedSize(control.pixelWidth, control.pixelHeight);
            return picture;
        }
        // Labels, and any kind not handled above, show the control's text.
        case OptionControlKind::Label:
        default:
            return new QLabel(Text(control.text));
        }
    }

    // Brings a control of the page shown up to `control`'s state without reporting it back.
    void Update(const OptionControl& control)
    {
        const auto found = widgets_.find(control.id);
        // Controls without an id, or not on the page built, are left alone.
        if (control.id == 0 || found == widgets_.end()) return;
        QWidget* widget = found->second;
        // Enabling acts on the whole widget, including a track bar's holder and labels.
        widget->setEnabled(control.enabled);
        // This blocks the widget's own signals, but a track bar's signal comes from the inner
        // slider, which needs a blocker of its own.
        const QSignalBlocker blocker(widget);
        switch (control.kind) {
        case OptionControlKind::CheckBox:
            static_cast<QCheckBox*>(widget)->setChecked(control.value != 0);
            break;
        case OptionControlKind::ListBox: {
            auto* list = static_cast<QListWidget*>(widget);
            // Set only when it differs, so an unchanged value does not move the selection or
            // scroll position.
            if (list->currentRow() != control.value) list->setCurrentRow(control.value);
            break;
        }
        case OptionControlKind::ListView:
            // The rows are rebuilt on every update, with the colours from the control.
            SetRows(*static_cast<QTreeWidget*>(widget), control);
            break;
        case OptionControlKind::TrackBar: {
            QSlider* slider = sliders_[widget];
            const QSignalBlocker sliderBlocker(slider);
            slider->setValue(control.value);
            break;
        }
        case OptionControlKind::EditBox: {
            auto* edit = static_cast<QLineEdit*>(widget);
            const QString text = Text(control.editText);
            // Text that already matches is left alone, so the cursor does not jump while the user
            // types.
            if (edit->text() != text) edit->setText(text);
            break;
        }
        case OptionControlKind::Swatch:
            PaintSwatch(*static_cast<QLabel*>(widget), control.colour);
            break;
        case OptionControlKind::Picture:
            static_cast<QLabel*>(widget)->setPixmap(PictureOf(control));
            break;
        default:
            break;
        }
    }

    OptionFormEvents& events_;
    QTabBar* tabs_ = nullptr;
    QVBoxLayout* pageFrame_ = nullptr;
    QWidget* page_ = nullptr;
    int pageSerial_ = 0;
    std::map<int, QWidget*> widgets_;
    std::map<QWidget*, QSlider*> sliders_;
};

// The owner is asked for at each Run, so the dialog's parent is whatever window the function
// returns at that time.
DesktopOptionForm::DesktopOptionForm(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}

DesktopOptionForm::~DesktopOptionForm() = default;

QDialog* DesktopOptionForm::dialog() const
{
    return dialog_;
}

std::vector<std::string> DesktopOptionForm::JapaneseFontFamilies()
{
    std::vector<std::string> names;
    // Only families that Qt lists for the Japanese writing system are offered.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
        const std::string utf8 = family.toStdString();
        std::string sjis = Utf8ToSjis(utf8);
        // A name that changes on a round trip through Shift JIS cannot be stored by the engine, so
        // it is dropped.
        if (SjisToUtf8(sjis) == utf8) names.push_back(std::move(sjis));  // only names that come back whole
    }
    return names;
}

void DesktopOptionForm::Run(const OptionFormView& view, OptionFormEvents& events)
{
    // The dialog lives on the stack for the length of exec only.
    Dialog dialog(owner_ ? owner_() : nullptr, view, events);
    // dialog_ is non-null only while exec runs. Show, Close and PickColour depend on this.
    dialog_ = &dialog;
    // exec runs a nested event loop until Finish ends it.
    dialog.exec();
    dialog_ = nullptr;
}

void DesktopOptionForm::Show(const OptionFormView& view)
{
    // Does nothing when no dialog is running.
    if (dialog_) dialog_->Show(view);
}

void DesktopOptionForm::Close()
{
    if (dialog_) dialog_->Finish();
}

bool DesktopOptionForm::PickColour(uint32_t initial, const std::array<uint32_t, 16>& custom, uint32_t& chosen)
{
    // The 16 custom colours fill Qt's shared custom slots before the picker opens.
    for (int i = 0; i < int(custom.size()); ++i) QColorDialog::setCustomColor(i, ColourOf(custom[size_t(i)]));
    const QColor colour = QColorDialog::getColor(ColourOf(initial), dialog_);
    // An invalid colour means the picker was cancelled, and chosen is left unchanged.
    if (!colour.isValid()) return false;
    // The colour is packed back into 0xRRGGBB, the inverse of ColourOf.
    chosen = (uint32_t(colour.red()) << 16) | (uint32_t(colour.green()) << 8) | uint32_t(colour.blue());
    return true;
}

}  // namespace platform
