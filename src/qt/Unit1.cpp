/*
 * Builds the main window from the design tables and stands between Qt and the quiz logic. Key
 * presses, menu commands and sponsor clicks go to logic_, which shows its results through the view
 * overrides that fill the panels, the bar and the menu marks. Menus and controls have to exist
 * before FormCreate starts the logic. Focus returns to the answer box through GiveAnswerFocus,
 * called at once or from a zero timer. CreateWindows connects the reference window, and RunProgram
 * shows the main window and runs the event loop.
 */
#include "qt/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "qt/Application.h"
#include "qt/Look.h"
#include "qt/WindowSetup.h"
#include "qt/UFrmResult.h"
#include "qt/UReference.h"
#include "brand/BrandConfig.h"
#include "brand/SponsorLink.h"

namespace forms {

TForm1::TForm1(const std::string& programFile, std::unique_ptr<quiz::RandomSource> random)
    : QWidget(nullptr),
      logic_(*this, std::move(random)),
      programFile_(programFile.empty() ? brand::OwnProgramFile() : programFile)
{
    const ui::WindowDesign& design = ui::Form1Window();
    ApplyDesign(this, design, WindowKind::Main, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
    BuildMenus();
    // The layout counts the menu bar's height on top of the client area, so the fixed window size
    // leaves the designed client size whole.
    layout->setMenuBar(MainMenu1);
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(design.clientWidth, design.clientHeight);
    layout->addWidget(client);
    BuildControls(client);

    // As the platform does for a creation handler: an error goes to the
    // error box and start-up goes on.
    try {
        // Last of the steps, because the view methods write through the pointers that BuildMenus
        // and BuildControls set.
        FormCreate();
    } catch (const std::exception& e) {
        // With no application object there is no error box, so the exception goes on to the
        // caller.
        if (!App())
            throw;
        App()->ShowException(QString::fromStdString(e.what()));
    }
}

namespace {

// Built from the key, not parsed from its text: parsing runs through every
// key name at start-up.
QKeySequence KeySequence(const ui::Shortcut& shortcut)
{
    if (shortcut.empty())
        return {};
    const Qt::KeyboardModifiers modifier = shortcut.modifier == ui::Shortcut::Modifier::Ctrl    ? Qt::ControlModifier
                                           : shortcut.modifier == ui::Shortcut::Modifier::Shift ? Qt::ShiftModifier
                                                                                                : Qt::NoModifier;
    // Function keys count from 1, so 5 gives Key_F1 + 4, which is Key_F5. Zero means a letter, and
    // Qt's letter codes are the upper-case code points.
    const Qt::Key key =
        shortcut.functionKey ? Qt::Key(Qt::Key_F1 + shortcut.functionKey - 1) : Qt::Key(shortcut.letter);
    return QKeySequence(QKeyCombination(modifier, key));
}

}  // namespace

void TForm1::BuildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // The menus speak the window's language, so they draw in its face.
    const QFont font = DesignFont(ui::Form1Window().font);
    MainMenu1->setFont(font);
    // The bar and each menu share this filter, so eventFilter learns when a key, a click or a
    // closing menu may have moved the focus.
    MainMenu1->installEventFilter(this);
    const std::vector<std::string> titles = ui::MenuTitles();
    // Titles and captions are matched to the designs by index, so those lists must keep the same
    // order and length.
    for (std::size_t m = 0; m < ui::MainMenu().size(); ++m) {
        const ui::MenuDesign& design = ui::MainMenu()[m];
        QMenu* menu = MainMenu1->addMenu(QString::fromStdString(titles[m]));
        menu->setObjectName(QString::fromStdString(design.name));
        menu->setFont(font);
        menu->installEventFilter(this);
        const std::vector<std::string> captions = ui::CaptionsWithAccessKeys(design);
        for (std::size_t i = 0; i < design.items.size(); ++i) {
            const ui::MenuItemDesign& item = design.items[i];
            QAction* action = menu->addAction(QString::fromStdString(captions[i]));
            action->setObjectName(QString::fromStdString(item.name));
            action->setShortcut(KeySequence(item.shortcut));
            // Menu shortcuts work from every window of the program.
            action->setShortcutContext(Qt::ApplicationShortcut);
            if (item.radio) {
                // Checkable for its mark; which item has it, the logic says.
                action->setCheckable(true);
                marks_.emplace_back(action, item.table);
            }
            // The action keeps a reference to its item, not a copy, so the table behind
            // ui::MainMenu() has to outlive the window and stay where it is.
            connect(action, &QAction::triggered, this, [this, &item] { Guarded([&] { MenuItemClick(item); }); });
        }
    }
}

void TForm1::BuildControls(QWidget* client)
{
    for (const ui::ControlDesign& c : ui::Form1Controls()) {
        // Parents are found by object name among the controls already placed, so a parent has to
        // come before its children in the design. An empty name means the client area itself.
        QWidget* parent = c.parent.empty() ? client : client->findChild<QWidget*>(QString::fromStdString(c.parent));
        switch (c.kind) {
        case ui::Kind::Panel: PlacePanel(parent, c); break;
        case ui::Kind::Edit: {
            Edit1 = Place<TEdit>(parent, c);
            // Place has just set NoFocus, so this has to come after it.
            Edit1->setFocusPolicy(Qt::StrongFocus);  // the only control that takes the focus
            Edit1->setFrame(false);
            Edit1->setMaxLength(3);
            Edit1->setFont(DesignFont(c.font));
            Edit1->setAlignment(ToQtAlignment(ui::ShownAlign(c)));
            QPalette p = Edit1->palette();
            // The box takes the button face and the window's text colour, so that it looks like
            // the panels around it.
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            p.setColor(QPalette::Text, p.color(QPalette::WindowText));
            Edit1->setPalette(p);
            // The key travels by reference down to the logic, so a change made there is seen by
            // the box.
            Edit1->OnKeyPress = [this](char16_t& key) { Edit1KeyPress(key); };
            break;
        }
        case ui::Kind::ProgressBar: ProgressBar1 = Place<TProgressBar>(parent, c); break;
        case ui::Kind::Label:
            Label1 = Place<TLabel>(parent, c);
            Label1->setAlignment(ToQtAlignment(ui::ShownAlign(c)));
            Label1->setFont(DesignFont(c.font));
            SetTextColor(Label1, ToQColor(c.colour, Label1->palette()));
            Label1->setText(QString::fromStdString(ui::SponsorCaption()));
            Label1->setCursor(Qt::PointingHandCursor);
            Label1->OnClick = [this] { Label1Click(); };
            Label1->setAccessibleName(Label1->text());
            break;
        case ui::Kind::Image:
            Image1 = Place<TImage>(parent, c);
            Image1->SetJpegResource(":/assets/sponsor.jpg");
            Image1->OnClick = [this] { Image1Click(); };
            Image1->setAccessibleName(QString::fromStdString(ui::SponsorPictureName()));
            break;
        case ui::Kind::Button: break;
        }
    }
    Panel1 = client->findChild<TPanel*>("Panel1");
    Panel2 = client->findChild<TPanel*>("Panel2");
    Panel6 = client->findChild<TPanel*>("Panel6");

    // Giving the focus to the window itself now gives it to the answer box.
    setFocusProxy(Edit1);
    Edit1->setFocus();
}

void TForm1::SetReference(TForm3* form3)
{
    form3_ = form3;
    // A null window is allowed: ShowReference then does nothing.
    if (!form3_)
        return;
    // Both callbacks hold this window's pointer, so the reference window must not call them after
    // the main window is gone.
    form3_->OnHiddenWhileActive = [this] { GiveAnswerFocus(FocusReturn::Returned); };
    form3_->OnMenuKey = [this](QKeyEvent* event) { return OpenMenuFor(event); };
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Checked once the menus have handled the event.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    // The timer is tied to this window, so a pending check is dropped if the window is destroyed
    // first. The filter takes nothing away from the menus: the event goes on to them.
    case QEvent::Hide: QTimer::singleShot(0, this, [this] { GiveAnswerFocus(FocusReturn::MenusSettled); }); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        QTimer::singleShot(0, this, [this] { GiveAnswerFocus(FocusReturn::MenusSettled); });
    QWidget::changeEvent(event);
}

void TForm1::GiveAnswerFocus(FocusReturn why)
{
    // Another window was in front, so this case activates the main window and sets the focus
    // without conditions. The other two cases act only when the main window is already active, so
    // they cannot pull the focus from another window.
    if (why == FocusReturn::Returned) {
        activateWindow();
        Edit1->setFocus();
        return;
    }
    const bool menuOpen = QApplication::activePopupWidget() != nullptr;
    // A highlighted title holds back MenusSettled, since the user may still be moving along the
    // bar. CommandChosen ignores the highlight, because moving the focus is what ends it.
    const bool menuHighlighted = why == FocusReturn::MenusSettled && MainMenu1->activeAction() != nullptr;
    if (isActiveWindow() && !menuOpen && !menuHighlighted && !Edit1->hasFocus())
        Edit1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::OpenMenuFor(const QKeyEvent* event)
{
    // A letter's key code is its upper-case code point.
    const int m = ui::MenuForAccessKey(static_cast<char32_t>(event->key()));
    // A negative index means that no menu has this key. The caller then gets false and can treat
    // the key as an ordinary one.
    if (m < 0 || m >= MainMenu1->actions().size())
        return false;
    // The key may have come from the reference window, so the main window comes to the front
    // before its menu opens.
    activateWindow();
    raise();
    MainMenu1->setActiveAction(MainMenu1->actions()[m]);
    return true;
}

void TForm1::FormCreate()
{
    logic_.FormCreate(programFile_);
}

void TForm1::Edit1KeyPress(char16_t& key)
{
    logic_.Edit1KeyPress(key);
}

void TForm1::MenuItemClick(const ui::MenuItemDesign& item)
{
    // The focus is settled before the command runs. A command that brings up the reference window
    // then keeps that window in front, with no later focus change here to disturb it.
    GiveAnswerFocus(FocusReturn::CommandChosen);
    logic_.MenuCommand(item);
}

void TForm1::Label1Click()
{
    logic_.SponsorClick();
}

void TForm1::Image1Click()
{
    logic_.SponsorClick();
}

std::string TForm1::AnswerText() const
{
    return Edit1->text().toStdString();
}

void TForm1::ShowQuestion(const std::string& left, const std::string& right)
{
    // setText, not clear(): clear() keeps every edit in the box's undo
    // history, which would grow for as long as the program runs.
    Edit1->setText(QString());
    Panel1->setText(QString::fromStdString(left));
    Panel2->setText(QString::fromStdString(right));
    // The box has the focus and the question does not: a screen reader reads
    // the question as the box's name, and again each time it changes.
    Edit1->setAccessibleName(QString::fromStdString(ui::QuestionName(left, right)));
}

void TForm1::ShowScore(const quiz::Score& score)
{
    Panel6->setText(QString::fromStdString(score.Line));
    ProgressBar1->setAccessibleName(Panel6->text());
    // The maximum goes first because QProgressBar ignores a value outside its range. Going from 4
    // of 4 to 5 of 5, setting the value first would leave the bar at 4.
    ProgressBar1->setMaximum(score.Maximum);
    ProgressBar1->setValue(score.Position);
}

void TForm1::ShowPracticeMark(int table)
{
    // Each mark is set or cleared here, so a table that no item has leaves none checked.
    // setChecked does not emit triggered, so this cannot start the command again.
    for (const auto& [action, itemTable] : marks_)
        action->setChecked(itemTable == table);
}

void TForm1::ShowVerdict(int product, int answer, const std::string& left, const std::string& right)
{
    // The dialog is modal, so control comes back to the logic only after it is closed.
    ShowResult(product, answer, QString::fromStdString(left), QString::fromStdString(right));
}

void TForm1::FocusAnswerBox()
{
    GiveAnswerFocus(FocusReturn::Returned);
}

void TForm1::ShowReference(int table)
{
    if (form3_)
        form3_->ShowTable(table);
}

void TForm1::CloseWindow()
{
    close();
}

// The address must already be percent-encoded. Strict parsing makes a malformed one an invalid URL
// instead of repairing it.
void TForm1::OpenLink(const std::string& address)
{
    // A failed launch reports nothing.
    QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::StrictMode));
}

namespace {

// Runs then once the window's first frame is painted.
class AfterFirstFrame : public QObject {
public:
    // The window is not owned, and this object has to stay alive until the first paint; RunProgram
    // keeps it on its stack throughout the event loop.
    AfterFirstFrame(QWidget* window, std::function<void()> then) : window_(window), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter sees the paint event before the window does, so the work is put off by a zero
        // timer. Removing the filter first makes it run once, however often the window repaints.
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { Guarded(then_); });  // after the whole frame is done
        }
        // False lets the event through; true would keep the window from painting.
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> then_;
};

}  // namespace

Windows CreateWindows(const std::string& programFile, std::unique_ptr<quiz::RandomSource> random)
{
    UseLanguageInEveryWindow();
    // Members are destroyed in reverse order, so form3 goes before form1, which its callbacks
    // point to.
    Windows w;
    w.form1 = std::make_unique<TForm1>(programFile, std::move(random));
    w.form3 = std::make_unique<TForm3>();
    w.form1->SetReference(w.form3.get());
    return w;
}

void ShowMainWindow(TForm1& form1)
{
    form1.show();
    form1.activateWindow();
}

int RunProgram(TApplication& app, const std::function<void(TForm1&)>& created)
{
    // Held in a local until exec returns, so both windows last as long as the event loop.
    const Windows windows = CreateWindows();
    // Decoding the icon need not delay the first frame.
    AfterFirstFrame icon(windows.form1.get(), [&app] { app.setWindowIcon(ApplicationIcon()); });
    if (created)
        created(*windows.form1);
    ShowMainWindow(*windows.form1);
    return app.exec();
}

}  // namespace forms
