/*
 * Runs the main window: it puts the quiz's question on two panels, takes the answer from Edit1 and
 * keeps the score line and progress bar in step. The quiz_ object holds the state of the game; the
 * handlers change it first and then copy it to the controls through ShowQuestion and UpdateScore.
 * Enter in the answer box drives one round: judge, score, result, next question. The constructor
 * builds menus and controls before FormCreate, which already writes to them. RunProgram ties this
 * window to the reference window and starts the event loop.
 */
#include "Unit1.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "Application.h"
#include "BrandConfig.h"
#include "SponsorLink.h"
#include "UMisc.h"
#include "UFrmResult.h"
#include "UReference.h"

namespace forms {

namespace {

QString TableCaption(int n)
{
    return n == 1 ? QString("1 Time Table") : QString::number(n) + " Times Table";
}

QString ToQString(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// An empty programFile means the running program itself; another path lets the sponsor link be
// read from a different file.
TForm1::TForm1(const QString& programFile, std::unique_ptr<quiz::RandomSource> random)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      quiz_(std::move(random)),
      programFile_(programFile.isEmpty() ? QString::fromStdString(brand::OwnProgramFile()) : programFile)
{
    setObjectName("Form1");
    setWindowTitle("Tablorin");
    setFont(SansFont(11));
    UseButtonFace(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
    BuildMenus();
    layout->setMenuBar(MainMenu1);
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(448, 250);
    layout->addWidget(client);
    BuildControls(client);

    // As the platform does for a creation handler: an error goes to the
    // error box and start-up goes on.
    try {
        FormCreate();
    } catch (const std::exception& e) {
        // Without a TApplication there is no error box to use, so the exception goes on to whoever
        // is creating the window.
        if (!App())
            throw;
        App()->ShowException(QString::fromStdString(e.what()));
    }
}

void TForm1::BuildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->setFont(QApplication::font(MainMenu1));

    // Adds one item to a menu; with no shortcut given, the empty key sequence leaves the item
    // without one.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, QKeySequence shortcut = {}) {
        auto* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        // Menu shortcuts work from every window of the program.
        action->setShortcutContext(Qt::ApplicationShortcut);
        return action;
    };

    Application1 = MainMenu1->addMenu("&Application");
    Application1->setObjectName("Application1");
    Resetscores1 = item(Application1, "Resetscores1", "&Reset scores");
    Exit1 = item(Application1, "Exit1", "&Exit");
    connect(Resetscores1, &QAction::triggered, this, [this] { Resetscores1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });

    PracticeaSpecificTable1 = MainMenu1->addMenu("&Select Practice Table");
    PracticeaSpecificTable1->setObjectName("PracticeaSpecificTable1");
    // One radio group in which choosing the marked item clears its mark.
    PracticeGroup = new QActionGroup(this);
    PracticeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int n = 1; n <= 12; ++n) {
        const QByteArray name = n == 1 ? QByteArray("N1TimeTable1") : "N" + QByteArray::number(n) + "TimesTable1";
        // The function keys have consecutive codes, so n = 1 gives Ctrl+F1 and n = 12 gives
        // Ctrl+F12. The reference menu uses the same keys with Shift, which keeps the two sets
        // apart.
        auto* action = item(PracticeaSpecificTable1, name, TableCaption(n), QKeySequence(Qt::CTRL | (Qt::Key_F1 + n - 1)));
        action->setCheckable(true);
        PracticeGroup->addAction(action);
        // The signal also comes when choosing the marked item clears its mark, so table n is
        // selected again even though no item is marked then.
        connect(action, &QAction::triggered, this, [this, n] { NTimesTable1Click(n); });
        PracticeItems[n] = action;
    }
    RandomTimesTable1 = item(PracticeaSpecificTable1, "RandomTimesTable1", "Random Times Table", QKeySequence(Qt::CTRL | Qt::Key_R));
    RandomTimesTable1->setCheckable(true);
    PracticeGroup->addAction(RandomTimesTable1);
    connect(RandomTimesTable1, &QAction::triggered, this, [this] { RandomTimesTable1Click(); });

    ReferenceTables1 = MainMenu1->addMenu("&Reference Tables");
    ReferenceTables1->setObjectName("ReferenceTables1");
    for (int n = 1; n <= 12; ++n) {
        const QByteArray name = n == 1 ? QByteArray("N1TimeTable2") : "N" + QByteArray::number(n) + "TimesTable2";
        auto* action = item(ReferenceTables1, name, TableCaption(n), QKeySequence(Qt::SHIFT | (Qt::Key_F1 + n - 1)));
        connect(action, &QAction::triggered, this, [this, n] { NTimesTable2Click(n); });
        ReferenceItems[n] = action;
    }

    // Runs last, when the three menus have all their items.
    for (QMenu* menu : {Application1, PracticeaSpecificTable1, ReferenceTables1})
        AssignAccessKeys(menu);
}

void TForm1::BuildControls(QWidget* client)
{
    const QFont factor = ComicFont(48, true);
    Panel1 = Place<TPanel>(client, "Panel1", 24, 7, 105, 89);
    Panel1->setFont(factor);
    Panel1->SetTextColor(Blue);
    Panel1->setText("12");
    Panel2 = Place<TPanel>(client, "Panel2", 169, 7, 105, 89);
    Panel2->setFont(factor);
    Panel2->SetTextColor(Blue);
    Panel2->setText("5");
    Panel3 = Place<TPanel>(client, "Panel3", 312, 8, 105, 89);

    Edit1 = Place<TEdit>(Panel3, "Edit1", 5, 11, 95, 73);
    Edit1->setFocusPolicy(Qt::StrongFocus);  // the only control that takes the focus
    Edit1->setFrame(false);
    Edit1->setMaxLength(3);
    Edit1->setFont(factor);
    {
        // Gives the box the button colour as its background, so that it does not stand out as a
        // separate field on Panel3.
        QPalette p = Edit1->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        p.setColor(QPalette::Text, p.color(QPalette::WindowText));
        Edit1->setPalette(p);
    }
    // The key is passed by reference: Edit1KeyPress sets it to 0 to refuse a character.
    Edit1->OnKeyPress = [this](char16_t& key) { Edit1KeyPress(key); };

    Panel4 = Place<TPanel>(client, "Panel4", 133, 43, 33, 25);
    Panel4->SetBevel(TPanel::Bevel::None);
    Panel4->setFont(ComicFont(21, true));
    Panel4->setText("X");
    Panel5 = Place<TPanel>(client, "Panel5", 277, 40, 33, 25);
    Panel5->SetBevel(TPanel::Bevel::None);
    Panel5->setFont(ComicFont(21, true));
    Panel5->setText("=");

    Panel6 = Place<TPanel>(client, "Panel6", 24, 104, 281, 41);
    Panel6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel6->setFont(ComicFont(16));
    Panel6->setText("Panel6");

    ProgressBar1 = Place<TProgressBar>(client, "ProgressBar1", 24, 152, 281, 16);

    Label1 = Place<TLabel>(client, "Label1", 22, 184, 274, 26);
    Label1->setFont(ComicFont(19, false, true));
    SetTextColor(Label1, Blue);
    Label1->setText("Sponsored by Corvalen");
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->OnClick = [this] { Label1Click(); };

    Image1 = Place<TImage>(client, "Image1", 312, 104, 105, 137);
    Image1->SetJpegResource(":/assets/sponsor.jpg");
    Image1->OnClick = [this] { Image1Click(); };

    // Focus given to the window itself lands in the answer box.
    setFocusProxy(Edit1);
    Edit1->setFocus();
}

// Keeps a plain pointer and does not own the form. The hooks hold this window's address, so this
// window must outlive any use of them. With a null form, choosing a reference table does nothing.
void TForm1::SetReference(TForm3* form3)
{
    form3_ = form3;
    if (!form3_)
        return;
    form3_->OnHiddenWhileActive = [this] { FocusAnswerBox(); };
    form3_->OnMenuKey = [this](QKeyEvent* event) { return OpenMenuFor(event); };
}

void TForm1::showEvent(QShowEvent* event)
{
    // The flag keeps later shows from moving the window back to the centre.
    if (!placed_) {
        placed_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}

// Opens the menu whose marked letter matches an Alt key pressed in the reference window: Alt+S
// finds "&Select Practice Table". The window is activated first, since the menu bar belongs to it.
// True tells the caller that the key is used up.
bool TForm1::OpenMenuFor(const QKeyEvent* event)
{
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
    for (QAction* menu : MainMenu1->actions()) {
        if (QKeySequence::mnemonic(menu->text()) == pressed) {
            activateWindow();
            raise();
            MainMenu1->setActiveAction(menu);
            return true;
        }
    }
    return false;
}

void TForm1::FormCreate()
{
    // Set before the program file is read, so that a failed read still leaves a link to open.
    sponsorLink_ = brand::DefaultLink();
    try {
        sponsorLink_ = brand::SponsorLinkFor(programFile_.toStdString());
    } catch (...) {
        // The window must still come up with a real question.
        Resetscores1Click();
        // Passed on to the constructor, which reports it once the question is in place.
        throw;
    }
    Resetscores1Click();
}

// Filters each typed character and plays a round on Enter. Backspace (8), Enter (13), digits and
// the three signs pass; anything else is zeroed. The filter does not check that the text makes a
// number: "1.%" gets through and is left to Judge.
void TForm1::Edit1KeyPress(char16_t& key)
{
    const bool allowed = key == 8 || key == 13 || key == '%' || key == '\'' || key == '.' || (key >= '0' && key <= '9');
    if (!allowed) {
        key = 0;
        return;
    }
    if (key != 13)
        return;

    const QString text = Edit1->text();
    if (brand::Trim(text.toStdString()).empty())  // trimmed only to decide whether it is blank
        return;
    // An exception here skips the lines below, so the question and the typed text stay as they
    // are, and the error reaches the box through TApplication::notify.
    const quiz::Verdict verdict = quiz_.Judge(text.toStdString());  // a bad number stops here
    UpdateScore();
    // The panels still hold the question just answered; NewQuestion below overwrites them, so the
    // result has to be shown first.
    ShowResult(verdict.Product, verdict.Answer, Panel1->text(), Panel2->text());
    NewQuestion();
    FocusAnswerBox();
}

void TForm1::FocusAnswerBox()
{
    // A widget has the keyboard only while its window is active, so the window is activated as
    // well as the box focused. This matters after the reference window was in front.
    activateWindow();
    Edit1->setFocus();
}

void TForm1::Resetscores1Click()
{
    // setChecked does not emit triggered, so RandomTimesTable1Click does not run here; the mark is
    // set by hand and the quiz is reset below.
    RandomTimesTable1->setChecked(true);
    quiz_.Reset();
    ShowQuestion();
    UpdateScore();
}

void TForm1::NTimesTable1Click(int n)
{
    // Changes the table and the question but does not refresh the score display.
    quiz_.SelectTable(n);
    ShowQuestion();
}

void TForm1::RandomTimesTable1Click()
{
    // Random is passed as one more value of n, so both kinds of choice take the same path.
    NTimesTable1Click(quiz::RandomTable);
}

void TForm1::NTimesTable2Click(int n)
{
    if (form3_)
        form3_->ShowTable(n);
}

void TForm1::Exit1Click()
{
    // The reference window does not count for quitting (WA_QuitOnClose is off), so closing this
    // one ends the event loop even while that one is open.
    close();
}

void TForm1::Label1Click()
{
    OpenSponsorLink();
}

void TForm1::Image1Click()
{
    OpenSponsorLink();
}

void TForm1::NewQuestion()
{
    quiz_.NewQuestion();
    ShowQuestion();
}

void TForm1::ShowQuestion()
{
    // setText, not clear(): clear() keeps every edit in the box's undo
    // history, which would grow for as long as the program runs.
    Edit1->setText(QString());
    Panel1->setText(ToQString(quiz_.LeftText()));
    Panel2->setText(ToQString(quiz_.RightText()));
}

// Called after each judged answer and each reset, not when the table changes.
void TForm1::UpdateScore()
{
    const quiz::Score score = quiz_.UpdateScore();
    Panel6->setText(ToQString(score.Line));
    // The maximum goes first, so that the position is set against the new range.
    ProgressBar1->setMaximum(score.Maximum);
    ProgressBar1->setValue(score.Position);
}

void TForm1::OpenSponsorLink()
{
#ifdef _WIN32
    brand::OpenLink(reinterpret_cast<void*>(winId()), sponsorLink_);
#else
    // Scheme, host and path are ours; the code can only fill the query.
    QUrl url;
    url.setScheme("http");
    url.setHost(brand::SponsorHost);
    // Empty for a link without a brand code, and then only scheme and host are opened. A query
    // "a=XY" gives the host followed by /cgi-bin/a.cgi?a=XY.
    const std::string query = brand::LaunchQuery(sponsorLink_);
    if (!query.empty()) {
        url.setPath(brand::BrandedPath);
        // The query is percent-encoded already; tolerant mode keeps valid escapes such as %20
        // instead of encoding their percent signs again.
        url.setQuery(QString::fromLatin1(query), QUrl::TolerantMode);
    }
    QDesktopServices::openUrl(url);  // a failed launch reports nothing
#endif
}

namespace {

// Runs then once the window's first frame is painted.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget* window, std::function<void()> then) : window_(window), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            // Removed at the first paint, so that later paints do not start the action again.
            window_->removeEventFilter(this);
            // A zero timer fires only when control is back in the event loop. With this object as
            // its context, the call is dropped if the object is destroyed first.
            QTimer::singleShot(0, this, then_);  // after the whole frame is done
        }
        // False lets the event go on to the window, which still has to paint itself.
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> then_;
};

}  // namespace

// Creates both windows, links them and runs until the main one is closed. The locals are destroyed
// in reverse order: the icon helper first, then form3, whose hooks point into form1, and form1
// last. The created callback, if given, sees the linked main window before it is shown.
int RunProgram(TApplication& app, const std::function<void(TForm1&)>& created)
{
    TForm1 form1;
    TForm3 form3;
    form1.SetReference(&form3);
    // Decoding the icon need not delay the first frame.
    AfterFirstFrame icon(&form1, [&app] { app.setWindowIcon(ApplicationIcon()); });
    if (created)
        created(form1);
    form1.show();
    form1.activateWindow();  // also where no window manager gives it the focus
    return app.exec();
}

}  // namespace forms
