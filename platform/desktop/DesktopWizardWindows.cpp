/*
 * Draws the installer's wizard as one Qt widget that mirrors a WizardController. Every user action
 * goes to the controller, and each change the controller reports rebuilds the widget from the
 * controller's View snapshot. Run shows that widget in its own event loop until the controller
 * accepts a close, then calls the controller's Closed. Grab builds the same widget only to render
 * it into pixels. ChooseFolder is a separate modal folder tree that returns the chosen path in
 * engine form.
 */
#include "platform/desktop/DesktopWizardWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/desktop/WidgetPicture.h"

namespace platform {

namespace {

// The face the installer's forms name ("ＭＳ Ｐゴシック") is drawn with its IPA counterpart.
const char* const kFormFace = "IPAPGothic";
// Pixel height used whenever a text asks for a zero or negative height.
constexpr int kFormFontHeight = 12;
// Buttons and group boxes get their size once, here; only their positions and visibility come from
// the controller's view.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kGroupWidth = 420;
constexpr int kGroupHeight = 110;

QString Text(const std::string& sjis)
{
    return QString::fromStdString(SjisToUtf8(sjis));
}

// Engine paths are shown in native form, and what the user types or picks goes back through
// EnginePath.
QString PathText(const std::string& engine)
{
    return QString::fromStdString(NativePath(engine));
}

QColor Colour(uint32_t bgr)
{
    // The low byte is red, the next green and the third blue; for example, 0x00FF8000 gives red
    // 0x00, green 0x80 and blue 0xFF.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont FormFont(int height = kFormFontHeight, int style = 0)
{
    QFont font(kFormFace);
    font.setPixelSize(height > 0 ? height : kFormFontHeight);
    // Style bits: 1 is bold, 2 italic, 4 underline and 8 strike-out, so style 5 is bold and
    // underlined; hinting is turned off for every form font.
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage Picture(const WizardImage& image)
{
    // The source pixels are read in place as 32-bit rows of width×4 bytes. copy cuts out the
    // source rectangle into an image with its own pixels.
    QImage picture(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height, image.width * 4,
                   QImage::Format_RGB32);
    return picture.copy(image.sourceX, image.sourceY, image.sourceWidth, image.sourceHeight);
}

class WizardWidget : public QWidget {
public:
    explicit WizardWidget(WizardController& controller) : controller_(controller)
    {
        setProperty("COMMON_INSTALL_PROP", 1);
        setFont(FormFont());
        // A fixed-size dialog window with minimize and close buttons but no maximize button.
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
        back_ = Button("< 前へ(&B)", [this] { controller_.Back(); });
        next_ = Button("次へ(&N) >", [this] { controller_.Next(); });
        // Cancel and Finish only ask the window to close, so closeEvent and the controller decide
        // what happens next.
        cancel_ = Button("キャンセル", [this] { close(); });
        finish_ = Button("終了", [this] { close(); });

        destinationGroup_ = Group("インストール先フォルダ");
        destination_ = new QLineEdit(destinationGroup_);
        destination_->setGeometry(10, 20, 310, 22);
        // textEdited fires only when the user types, not when Refresh calls setText, so the
        // controller hears only real edits.
        connect(destination_, &QLineEdit::textEdited, this, [this](const QString& text) {
            controller_.SetDestination(EnginePath(text.toStdString()));
        });
        auto* browse = new QPushButton(QString::fromUtf8("参照"), destinationGroup_);
        browse->setGeometry(330, 19, kButtonWidth, kButtonHeight);
        connect(browse, &QPushButton::clicked, this, [this] { controller_.Browse(); });
        freeSpace_ = new QLabel(destinationGroup_);
        freeSpace_->setGeometry(10, 52, 400, 18);
        installSize_ = new QLabel(destinationGroup_);
        installSize_->setGeometry(10, 76, 400, 18);

        confirmGroup_ = Group("確認");
        (new QLabel(QString::fromUtf8("インストール先："), confirmGroup_))->setGeometry(10, 22, 100, 18);
        confirmDestination_ = new QLineEdit(confirmGroup_);
        confirmDestination_->setReadOnly(true);
        confirmDestination_->setGeometry(110, 20, 300, 22);
        desktopShortcut_ = Check(confirmGroup_, "デスクトップにショートカットを作成する。", 10, 50, WizardToggle::DesktopShortcut);
        menuEntries_ = Check(confirmGroup_, "スタートメニューに登録する。", 10, 76, WizardToggle::MenuEntries);

        uninstallGroup_ = Group("確認");
        (new QLabel(QString::fromUtf8("アンインストールフォルダ："), uninstallGroup_))->setGeometry(10, 22, 150, 18);
        installedFolder_ = new QLineEdit(uninstallGroup_);
        installedFolder_->setReadOnly(true);
        installedFolder_->setGeometry(160, 20, 250, 22);
        keepSaves_ = Check(uninstallGroup_, "セーブデータを残す", 10, 56, WizardToggle::KeepSaves);

        progress_ = new QProgressBar(this);
        progress_->setRange(0, 100);
        progress_->setTextVisible(false);
        // ReadMe and Exec start as placeholders; PlaceCheck later gives them their text, font,
        // colour and geometry from the view.
        readme_ = Check(this, "ReadMe", 0, 0, WizardToggle::Readme);
        exec_ = Check(this, "Exec", 0, 0, WizardToggle::Exec);

        // The controller gets a tick every 100 ms for as long as the widget exists.
        connect(&timer_, &QTimer::timeout, this, [this] { controller_.TimerTick(); });
        timer_.start(100);
        // The handler is cleared again in the destructor, so the controller cannot call back into
        // a destroyed widget.
        controller_.SetChangedHandler([this] { Changed(); });
        // Built once from the current view, so the first show already matches the controller.
        Refresh();
    }

    ~WizardWidget() override { controller_.SetChangedHandler({}); }

    void Refresh()
    {
        // The whole view is copied, and paintEvent draws from this copy until the next Refresh.
        state_ = controller_.View();
        setWindowTitle(Text(state_.caption));
        setFixedSize(state_.width, state_.height);
        // Buttons sit on one row from the view's origin: Back at 0, Next 80 pixels right, and
        // Cancel and Finish sharing 168; with buttonLeft 200, Next lands at 280 and Cancel at 368.
        const int left = state_.buttonLeft, top = state_.buttonTop;
        Place(back_, state_.back, left, top);
        Place(next_, state_.next, left + 80, top);
        Place(cancel_, state_.cancel, left + 168, top);
        Place(finish_, state_.finish, left + 168, top);

        PlaceGroup(destinationGroup_, state_.destinationGroup);
        // While the field has focus, the view's path is not written back, so the text the user is
        // typing is not reset under them.
        if (!destination_->hasFocus())
            destination_->setText(PathText(state_.destination));
        freeSpace_->setText(Text(state_.freeSpace));
        installSize_->setText(Text(state_.installSize));
        PlaceGroup(confirmGroup_, state_.confirmGroup);
        confirmDestination_->setText(PathText(state_.destination));
        desktopShortcut_->setChecked(state_.desktopShortcut);
        menuEntries_->setChecked(state_.menuEntries);
        PlaceGroup(uninstallGroup_, state_.uninstallGroup);
        installedFolder_->setText(PathText(state_.installedFolder));
        // The keep-saves box is shown or hidden by the view, unlike the group's other widgets.
        keepSaves_->setVisible(state_.keepSavesShown);
        keepSaves_->setChecked(state_.keepSaves);

        progress_->setGeometry(state_.progressLeft, state_.progressTop, state_.progressWidth, state_.progressHeight);
        progress_->setValue(state_.progress);
        progress_->setVisible(state_.progressShown);
        PlaceCheck(readme_, state_.readme);
        PlaceCheck(exec_, state_.exec);
        // update schedules a repaint, so the labels and pictures drawn in paintEvent follow the
        // new view.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Painting runs in layers: fill colour, background picture, animation frame, then each
        // text label, so each layer covers the one before; child widgets sit on top of all of
        // these.
        painter.fillRect(rect(), Colour(state_.colour));
        if (state_.background)
            painter.drawImage(state_.background->left, state_.background->top, Picture(*state_.background));
        if (state_.animation)
            painter.drawImage(state_.animation->left, state_.animation->top, Picture(*state_.animation));
        for (const WizardText& label : state_.labels) {
            painter.setFont(FormFont(label.fontHeight, label.style));
            painter.setPen(Colour(label.colour));
            // Labels are drawn rather than made into widgets, each with its own font, style and
            // colour, aligned to the top left of its box.
            painter.drawText(QRect(label.left, label.top, label.width, label.height), Qt::AlignLeft | Qt::AlignTop,
                             Text(label.text));
        }
    }

    void closeEvent(QCloseEvent* event) override
    {
        // A refused close leaves the window open; an accepted one calls closed, which in Run ends
        // the event loop.
        if (!controller_.CloseRequested()) {
            event->ignore();
            return;
        }
        event->accept();
        if (closed)
            closed();
    }

public:
    // Set by Run to quit its event loop; left empty by Grab.
    std::function<void()> closed;

private:

    // Called from inside the controller's own work, so after refreshing it pumps Qt events itself.
    void Changed()
    {
        Refresh();
        // A run in progress keeps the window alive and lets a close request in.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    template <typename Action>
    QPushButton* Button(const char* caption, Action action)
    {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        button->resize(kButtonWidth, kButtonHeight);
        // Connected with this widget as context, so the connection ends when the widget is
        // destroyed.
        connect(button, &QPushButton::clicked, this, action);
        return button;
    }

    QGroupBox* Group(const char* caption)
    {
        auto* group = new QGroupBox(QString::fromUtf8(caption), this);
        group->resize(kGroupWidth, kGroupHeight);
        return group;
    }

    QCheckBox* Check(QWidget* parent, const char* caption, int left, int top, WizardToggle toggle)
    {
        auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
        // Each box starts at 400 by 20 pixels; PlaceCheck later resizes the ReadMe and Exec boxes.
        box->setGeometry(left, top, 400, 20);
        // clicked fires only for user clicks, not for setChecked in Refresh, so showing the view
        // never reports a toggle back.
        connect(box, &QCheckBox::clicked, this, [this, toggle](bool ticked) { controller_.Toggle(toggle, ticked); });
        return box;
    }

    static void Place(QWidget* widget, bool shown, int left, int top)
    {
        widget->move(left, top);
        widget->setVisible(shown);
    }

    void PlaceGroup(QGroupBox* group, const WizardGroup& place)
    {
        group->move(place.left, place.top);
        group->setVisible(place.shown);
    }

    static void PlaceCheck(QCheckBox* box, const WizardCheck& check)
    {
        box->setVisible(check.shown);
        // A hidden box keeps its old text and look; they are set again the next time it is shown.
        if (!check.shown)
            return;
        box->setText(Text(check.look.text));
        box->setFont(FormFont(check.look.fontHeight, check.look.style));
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, Colour(check.look.colour));
        box->setPalette(palette);
        box->setGeometry(check.look.left, check.look.top, check.look.width, check.look.height);
        box->setChecked(check.ticked);
    }

    WizardController& controller_;
    WizardViewState state_;
    // These child widgets belong to the Qt parent tree and are freed with this widget.
    QPushButton *back_, *next_, *cancel_, *finish_;
    QGroupBox *destinationGroup_, *confirmGroup_, *uninstallGroup_;
    QLineEdit *destination_, *confirmDestination_, *installedFolder_;
    QLabel *freeSpace_, *installSize_;
    QCheckBox *desktopShortcut_, *menuEntries_, *keepSaves_, *readme_, *exec_;
    QProgressBar* progress_;
    QTimer timer_;
};

}  // namespace

void DesktopWizardWindows::Run(WizardController& controller)
{
    // The widget lives in this stack frame: closing it only hides it and quits the loop, and it is
    // destroyed when Run returns, after Closed has been called.
    WizardWidget window(controller);
    QEventLoop loop;
    window.closed = [&loop] { loop.quit(); };
    window.show();
    // The local loop keeps Qt events flowing while Run blocks until closed quits it.
    loop.exec();
    controller.Closed();
}

void DesktopWizardWindows::Grab(WizardController& controller, std::vector<uint32_t>& pixels, int& width, int& height)
{
    // The widget is never shown; GrabWidget renders it as built from the controller's current
    // view.
    WizardWidget window(controller);
    GrabWidget(window, pixels, width, height);
}

bool DesktopWizardWindows::ChooseFolder(const std::string& start, const std::string& addCaption, std::string& chosen,
                                        bool& addName)
{
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8("インストール先の選択"));
    dialog.setFont(FormFont());
    auto* layout = new QVBoxLayout(&dialog);
    auto* folders = new QFileSystemModel(&dialog);
    // Only folders are listed, plus drives where the platform has them; the . and .. entries are
    // left out.
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath("/");
    auto* tree = new QTreeView(&dialog);
    tree->setModel(folders);
    // Every column after the name is hidden, along with the header, leaving a bare tree of folder
    // names.
    for (int column = 1; column < folders->columnCount(); ++column)
        tree->hideColumn(column);
    tree->header()->hide();
    const QModelIndex at = folders->index(PathText(start));
    tree->setCurrentIndex(at);
    tree->scrollTo(at);
    layout->addWidget(tree);
    auto* add = new QCheckBox(Text(addCaption), &dialog);
    add->setChecked(addName);
    // With an empty caption the check box is hidden, but addName still reports its initial state
    // on acceptance.
    add->setVisible(!addCaption.empty());
    layout->addWidget(add);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("キャンセル"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(360, 400);
    // Cancelling or closing the dialog returns false and leaves chosen and addName untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The current folder is turned back into an engine path.
    chosen = EnginePath(folders->filePath(tree->currentIndex()).toStdString());
    addName = add->isChecked();
    return true;
}

std::unique_ptr<WizardWindows> CreateDesktopWizardWindows()
{
    return std::make_unique<DesktopWizardWindows>();
}

}  // namespace platform
