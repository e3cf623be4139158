/*
 * Builds the save/load dialog from Qt widgets and relays traffic both ways. The outer class
 * forwards every setter to a Dialog it creates on first use. The Dialog turns clicks, selection
 * changes, check boxes, comment edits and keys into calls on the SaveLoadFormEvents passed to Run.
 * Text crosses the boundary in Shift JIS, with CRLF line ends in the comment. The events pointer
 * is set only while Run's modal loop runs, and setters that refill the table or comment block
 * those widgets' signals, so the game's own updates are not echoed back as user events. Close ends
 * the loop without asking the game.
 */
#include "platform/dialogs/DesktopSaveLoadForm.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <map>
#include <string>

#include "platform/Encoding.h"

namespace platform {
namespace {

// Game text arrives in Shift JIS; it goes through UTF-8 because that is what
// QString::fromStdString reads.
QString FromSjis(std::string_view text)
{
    return QString::fromStdString(SjisToUtf8(text));
}

// Windows colour values hold red in the low byte.
QColor ToQColor(uint32_t colour)
{
    // For example, 0x0000FF gives red 255 with green and blue 0, and the top byte is ignored.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The inverse of ToQColor: red goes to bits 0 to 7, green to bits 8 to 15 and blue to bits 16 to
// 23, so pure blue packs to 0xFF0000.
uint32_t FromQColor(const QColor& colour)
{
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

}  // namespace

// Owns every widget as a Qt child and keeps maps from SaveLoadControl ids to the radios and push
// buttons, so any control can be reached by id.
class DesktopSaveLoadForm::Dialog : public QDialog {
public:
    Dialog()
    {
        thumbnail_ = new QLabel(this);
        // The label is fixed to the thumbnail dimensions that SetThumbnail's raw pixel buffer is
        // read with.
        thumbnail_->setFixedSize(kSaveLoadThumbnailWidth, kSaveLoadThumbnailHeight);
        thumbnail_->setFrameShape(QFrame::Box);
        comment_ = new QPlainTextEdit(this);
        comment_->setFixedWidth(kSaveLoadThumbnailWidth + 40);
        setComment_ = new QPushButton(this);
        sortGroup_ = new QGroupBox(this);
        auto* sortLayout = new QVBoxLayout(sortGroup_);
        // The four radios share one parent group box, which makes them mutually exclusive, and
        // each is recorded in radios_ under its control id.
        for (SaveLoadControl radio : {SaveLoadControl::SortImportance, SaveLoadControl::SortNumber,
                                      SaveLoadControl::SortColour, SaveLoadControl::SortDate}) {
            auto* button = new QRadioButton(sortGroup_);
            sortLayout->addWidget(button);
            radios_[radio] = button;
        }
        list_ = new QTableWidget(this);
        // Clicks select whole rows, several rows may be selected with the usual modifier keys,
        // cells cannot be edited in place, and column headers can be dragged into a new order.
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setShowGrid(true);
        list_->verticalHeader()->hide();
        list_->horizontalHeader()->setSectionsMovable(true);
        list_->setMinimumHeight(300);

        auto* left = new QVBoxLayout;
        left->addWidget(thumbnail_);
        left->addWidget(comment_, 1);
        left->addWidget(setComment_);
        left->addWidget(sortGroup_);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (SaveLoadControl control : {SaveLoadControl::Confirm, SaveLoadControl::Apply, SaveLoadControl::Delete,
                                        SaveLoadControl::Colour, SaveLoadControl::Back}) {
            auto* button = new QPushButton(this);
            button->setAutoDefault(false);  // Enter belongs to the dialog's own key handling
            buttons->addWidget(button);
            buttons_[control] = button;
        }
        // SetComment sits in the left column but is registered here so that it gets the same click
        // wiring and lookup by id as the bottom row.
        buttons_[SaveLoadControl::SetComment] = setComment_;
        setComment_->setAutoDefault(false);
        auto* right = new QVBoxLayout;
        right->addWidget(list_, 1);
        right->addLayout(buttons);
        auto* layout = new QHBoxLayout(this);
        layout->addLayout(left);
        layout->addLayout(right, 1);

        // Each click reaches OnPressed with its control's id; the id is copied into a plain
        // variable so the lambda captures its own value.
        for (auto& [control, button] : buttons_) {
            const SaveLoadControl which = control;
            connect(button, &QAbstractButton::clicked, this, [this, which] {
                if (events_) events_->OnPressed(which);
            });
        }
        for (auto& [control, radio] : radios_) {
            const SaveLoadControl which = control;
            connect(radio, &QAbstractButton::clicked, this, [this, which] {
                if (events_) events_->OnPressed(which);
            });
        }
        // A press on a row whose selection does not change still raises cellPressed, so the game
        // hears of it as well.
        connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { ReportSelection(); });
        connect(list_, &QTableWidget::cellPressed, this, [this](int, int) { ReportSelection(); });
        // itemChanged fires for any change to an item, so only column 0, the check box column, is
        // forwarded. SetRows blocks signals, so its own setCheckState calls never arrive here.
        connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            if (events_ && item->column() == 0)
                events_->OnCheckToggled(item->row(), item->checkState() == Qt::Checked);
        });
        // The edited text goes back as Shift JIS with each LF preceded by CR, so "a\nb" is
        // reported as "a\r\nb".
        connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
            if (!events_) return;
            std::string text = Utf8ToSjis(comment_->toPlainText().toStdString());
            std::string crlf;
            for (char c : text) {
                if (c == '\n') crlf += '\r';
                crlf += c;
            }
            events_->OnCommentEdited(crlf);
        });
    }

    // The four fixed widgets come from the switch, then the radios are searched, and buttons_.at
    // throws std::out_of_range for an id found in neither map.
    QWidget* Control(SaveLoadControl control)
    {
        switch (control) {
        case SaveLoadControl::Thumbnail: return thumbnail_;
        case SaveLoadControl::Comment: return comment_;
        case SaveLoadControl::SortGroup: return sortGroup_;
        case SaveLoadControl::List: return list_;
        default: break;
        }
        if (auto radio = radios_.find(control); radio != radios_.end()) return radio->second;
        return buttons_.at(control);
    }

    // The sort group takes the text as its title and buttons take it as their label; the
    // thumbnail, comment and list ignore it.
    void SetText(SaveLoadControl control, const QString& text)
    {
        if (control == SaveLoadControl::SortGroup) sortGroup_->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(Control(control))) button->setText(text);
    }

    // Ids that are not sort radios are ignored, and checking one radio unchecks the others through
    // their shared group.
    void Tick(SaveLoadControl radio)
    {
        if (auto found = radios_.find(radio); found != radios_.end()) found->second->setChecked(true);
    }

    void SetColumns(const std::vector<SaveLoadColumn>& columns)
    {
        // Signals are blocked so that rebuilding the columns is not reported as a selection
        // change.
        QSignalBlocker quiet(list_);
        list_->setColumnCount(int(columns.size()));
        QStringList headings;
        for (const SaveLoadColumn& column : columns) headings << FromSjis(column.heading);
        list_->setHorizontalHeaderLabels(headings);
        // With widths 60, 120 and 200, the table's minimum width is 380 plus the scroll bar's
        // width plus both frame edges.
        int width = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            list_->setColumnWidth(int(i), columns[i].width);
            width += columns[i].width;
        }
        // Every column in sight beside the scroll bar.
        list_->setMinimumWidth(width + list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth());
    }

    void SetRows(const std::vector<SaveLoadRow>& rows)
    {
        QSignalBlocker quiet(list_);
        // Rows always fill exactly three columns (number, date, scene), so at least three are made
        // even when SetColumns gave fewer.
        if (list_->columnCount() < 3) list_->setColumnCount(3);
        // Setting the row count drops rows beyond the new size or adds empty ones, and the
        // selection is then rebuilt only from row.selected.
        list_->setRowCount(int(rows.size()));
        list_->clearSelection();
        for (size_t r = 0; r < rows.size(); ++r) {
            const SaveLoadRow& row = rows[r];
            const QString texts[] = {FromSjis(row.number), FromSjis(row.date), FromSjis(row.scene)};
            for (int c = 0; c < 3; ++c) {
                // Items are updated in place: a row may change while its own check box is
                // being toggled.
                QTableWidgetItem* item = list_->item(int(r), c);
                if (!item) {
                    item = new QTableWidgetItem;
                    list_->setItem(int(r), c, item);
                }
                item->setText(texts[c]);
                // Only column 0 becomes user-checkable, which is why only its itemChanged signals
                // are forwarded.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (c == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
                if (c == 0) item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
                item->setBackground(ToQColor(row.colour));
                // The text colour is the background with all 24 bits inverted, so yellow 0x00FFFF
                // gets blue 0xFF0000 and white gets black.
                item->setForeground(ToQColor(row.colour ^ 0xFFFFFF));
            }
            // Select with Rows marks the whole row, even though only its first cell's index is
            // given.
            if (row.selected)
                list_->selectionModel()->select(list_->model()->index(int(r), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Both the table and its selection model are blocked, so moving the current row here never
    // reaches ReportSelection. A row outside the table is ignored.
    void FocusRow(int row)
    {
        QSignalBlocker quiet(list_);
        QSignalBlocker quietSelection(list_->selectionModel());
        if (row < 0 || row >= list_->rowCount()) return;
        // NoUpdate moves the current index, and with it keyboard focus within the table, while
        // leaving the selection as SetRows set it.
        list_->selectionModel()->setCurrentIndex(list_->model()->index(row, 0), QItemSelectionModel::NoUpdate);
        list_->scrollToItem(list_->item(row, 0));
        list_->setFocus();
    }

    // A null buffer blanks the thumbnail with the window's background colour instead of leaving
    // the previous picture.
    void SetThumbnail(const uint8_t* pixels)
    {
        if (!pixels) {
            QPixmap blank(kSaveLoadThumbnailWidth, kSaveLoadThumbnailHeight);
            blank.fill(palette().color(QPalette::Window));
            thumbnail_->setPixmap(blank);
            return;
        }
        // The buffer is read as packed 24-bit pixels in blue-green-red order, with rows of width
        // times 3 bytes and no padding, so it must hold width times height times 3 bytes.
        const QImage image(pixels, kSaveLoadThumbnailWidth, kSaveLoadThumbnailHeight, kSaveLoadThumbnailWidth * 3,
                           QImage::Format_BGR888);
        // A QImage built on an external buffer does not own it; copy() makes the pixmap
        // independent of the caller's memory.
        thumbnail_->setPixmap(QPixmap::fromImage(image.copy()));
    }

    // Every CR is dropped so that CRLF from the game shows as single line breaks. The blocker
    // keeps setPlainText from firing OnCommentEdited.
    void SetComment(std::string_view text)
    {
        QSignalBlocker quiet(comment_);
        std::string lf;
        for (char c : text)
            if (c != '\r') lf += c;
        comment_->setPlainText(FromSjis(lf));
    }

    // exec blocks until done() is called. Clearing events_ afterwards means signals raised after
    // the loop ends reach nobody.
    void Run(SaveLoadFormEvents& events)
    {
        events_ = &events;
        exec();
        events_ = nullptr;
    }

protected:
    // Escape and the close box ask; the game decides whether the dialog closes.
    void reject() override
    {
        // While Run is active, the dialog stays open until the game calls Close.
        if (events_) events_->OnCloseRequested();
        else QDialog::reject();
    }

    // Enter is left to the comment box while that box has focus. Elsewhere it clicks a focused,
    // enabled push button or else goes to the game as SaveLoadKey::Enter. Delete is taken only
    // while the table has focus, and every other key gets the dialog's default handling.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (events_ && (key == Qt::Key_Return || key == Qt::Key_Enter) && !comment_->hasFocus()) {
            // A focused button takes Enter for itself.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
                button->click();
            else
                events_->OnKey(SaveLoadKey::Enter);
            return;
        }
        if (events_ && key == Qt::Key_Delete && list_->hasFocus()) {
            events_->OnKey(SaveLoadKey::Delete);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    // The game receives the current row, which Qt gives as -1 when there is none, and the selected
    // rows in ascending order, however they were picked.
    void ReportSelection()
    {
        if (!events_) return;
        std::vector<int> selected;
        for (const QModelIndex& index : list_->selectionModel()->selectedRows()) selected.push_back(index.row());
        std::sort(selected.begin(), selected.end());
        events_->OnSelection(list_->currentRow(), selected);
    }

    // Non-null only between the start and end of Run.
    SaveLoadFormEvents* events_ = nullptr;
    QLabel* thumbnail_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QPushButton* setComment_ = nullptr;
    QGroupBox* sortGroup_ = nullptr;
    QTableWidget* list_ = nullptr;
    std::map<SaveLoadControl, QRadioButton*> radios_;
    std::map<SaveLoadControl, QPushButton*> buttons_;
};

DesktopSaveLoadForm::DesktopSaveLoadForm(std::function<QWidget*(HWND)> ownerWidget)
    : ownerWidget_(std::move(ownerWidget))
{
}

DesktopSaveLoadForm::~DesktopSaveLoadForm() = default;

// The dialog is created on first use and lives until the form is destroyed, so setters called
// before Run fill the same dialog Run shows.
DesktopSaveLoadForm::Dialog& DesktopSaveLoadForm::dialog()
{
    if (!dialog_) dialog_ = std::make_unique<Dialog>();
    return *dialog_;
}

QWidget& DesktopSaveLoadForm::widget()
{
    return dialog();
}

void DesktopSaveLoadForm::SetTitle(std::string_view text)
{
    dialog().setWindowTitle(FromSjis(text));
}

void DesktopSaveLoadForm::SetText(SaveLoadControl control, std::string_view text)
{
    dialog().SetText(control, FromSjis(text));
}

void DesktopSaveLoadForm::SetToolTip(SaveLoadControl control, std::string_view text)
{
    dialog().Control(control)->setToolTip(FromSjis(text));
}

void DesktopSaveLoadForm::SetEnabled(SaveLoadControl control, bool enabled)
{
    dialog().Control(control)->setEnabled(enabled);
}

void DesktopSaveLoadForm::SetShown(SaveLoadControl control, bool shown)
{
    dialog().Control(control)->setVisible(shown);
}

void DesktopSaveLoadForm::SetSortTicked(SaveLoadControl radio)
{
    dialog().Tick(radio);
}

void DesktopSaveLoadForm::SetColumns(const std::vector<SaveLoadColumn>& columns)
{
    dialog().SetColumns(columns);
}

void DesktopSaveLoadForm::SetRows(const std::vector<SaveLoadRow>& rows)
{
    dialog().SetRows(rows);
}

void DesktopSaveLoadForm::FocusRow(int row)
{
    dialog().FocusRow(row);
}

void DesktopSaveLoadForm::SetThumbnail(const uint8_t* pixels)
{
    dialog().SetThumbnail(pixels);
}

void DesktopSaveLoadForm::SetComment(std::string_view text)
{
    dialog().SetComment(text);
}

bool DesktopSaveLoadForm::PickColour(uint32_t& colour)
{
    // All 16 custom colour slots are reset to white before each pick, and the dialog opens on
    // white, parented to the form.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, Qt::white);
    const QColor chosen = QColorDialog::getColor(Qt::white, &dialog());
    // Cancelling gives an invalid colour, in which case `colour` is left untouched and false is
    // returned.
    if (!chosen.isValid()) return false;
    colour = FromQColor(chosen);
    return true;
}

void DesktopSaveLoadForm::Run(HWND owner, SaveLoadFormEvents& events)
{
    Dialog& form = dialog();
    // Placed over the game window and kept above it, without becoming its child: the
    // window may go before the form does.
    if (QWidget* parent = ownerWidget_ ? ownerWidget_(owner) : nullptr) {
        // adjustSize runs first so that rect() reflects the laid-out size, and the move then lines
        // up the form's centre with the owner window's frame centre.
        form.adjustSize();
        form.move(parent->window()->frameGeometry().center() - form.rect().center());
        // winId forces a native window to exist, so windowHandle() is non-null for
        // setTransientParent.
        form.winId();
        if (form.windowHandle() && parent->window()->windowHandle())
            form.windowHandle()->setTransientParent(parent->window()->windowHandle());
    }
    form.Run(events);
}

void DesktopSaveLoadForm::Close()
{
    // done() bypasses the reject override, so the form closes without asking the game; nothing
    // happens if the dialog was never made.
    if (dialog_) dialog_->done(QDialog::Rejected);
}

}  // namespace platform
