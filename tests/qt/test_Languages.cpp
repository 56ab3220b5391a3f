// The windows in each language, the pseudo-language among them: every text
// translated, and every text inside its box.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QToolButton>

#include "FormsTest.h"
#include "qt/UFrmResult.h"
#include "qt/Widgets.h"
#include "quiz/Quiz.h"
#include "text/Translate.h"
#include "text/Writing.h"
#include "ui/Layout.h"
#include "ui/Menus.h"
#include "ui/Rules.h"

namespace {

class LanguageTest : public FormsTest {
protected:
    void TearDown() override
    {
        FormsTest::TearDown();
        text::UseLanguage("en");
    }
    // Each language, and the pseudo-language, whose texts are 40 % longer.
    static std::vector<std::string> AllLanguages()
    {
        std::vector<std::string> all = text::Languages();
        all.emplace_back(text::PseudoLanguage);
        return all;
    }
    // In the pseudo-language a translated text shows bracketed, so one that
    // escaped translation shows plain (real languages may keep a word as it
    // is, "Application" in French).
    static void ExpectTranslated(const std::string& language, const QString& shown)
    {
        if (language == text::PseudoLanguage) {
            EXPECT_TRUE(shown.startsWith('[') && shown.endsWith(']')) << shown.toStdString();
        }
    }
    // The text of a panel or label is drawn inside it, a pixel clear of a
    // bevel, in a font no narrower than it need be.
    template <class W> static void ExpectFits(W* w, int room)
    {
        const QFont fitted = w->FittedFont();
        EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(w->text()), room) << w->text().toStdString();
        const auto [first, last] = InkColumns(w);
        EXPECT_GE(first, 1) << w->text().toStdString();
        EXPECT_LE(last, w->width() - 2) << w->text().toStdString();
    }
};

}  // namespace

TEST_F(LanguageTest, MainWindowMenusAndScoreInEachLanguageFitTheirBoxes)
{
    for (const std::string& language : AllLanguages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language));
        Start({12, 12});
        // The menu bar shows its three titles whole, with no overflow button.
        const QList<QAction*> titles = MainMenu1()->actions();
        ASSERT_EQ(titles.size(), 3);
        const std::vector<std::string> expected = ui::MenuTitles();
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(titles[m]->text().toStdString(), expected[static_cast<std::size_t>(m)]);
            ExpectTranslated(language, titles[m]->text());
            EXPECT_LE(MainMenu1()->actionGeometry(titles[m]).right(), MainMenu1()->width());
        }
        for (QToolButton* b : MainMenu1()->findChildren<QToolButton*>())
            EXPECT_FALSE(b->isVisible()) << "the menu bar overflows";
        for (QAction* item : Menu("PracticeaSpecificTable1")->actions())
            ExpectTranslated(language, item->text());
        EXPECT_EQ(Action("Resetscores1")->text().toStdString(), ui::CaptionsWithAccessKeys(ui::MainMenu()[0])[0]);

        // The score line, at its widest, and the sponsor label.
        ExpectTranslated(language, Score());
        Panel6()->setText(QString::fromStdString(quiz::ScoreLine(999, 999)));
        ExpectFits(Panel6(), Panel6()->contentsRect().width() - 2);
        EXPECT_NE(Panel6()->text().indexOf(QString::fromStdString(text::Number(999))), -1);
        EXPECT_EQ(Label1()->text().toStdString(), ui::SponsorCaption());
        EXPECT_NE(Label1()->text().indexOf("Corvalen"), -1);
        ExpectTranslated(language, Label1()->text());
        ExpectFits(Label1(), Label1()->width());
        EXPECT_EQ(form1->windowTitle(), "Tablorin");
        // The sign between the factors, as the language's school books print it.
        EXPECT_EQ(Panel4()->text().toStdString(), ui::TimesSign());
        ExpectTranslated(language, Panel4()->text());
        ExpectFits(Panel4(), Panel4()->width());
        // A screen reader says the question in words.
        EXPECT_EQ(Edit1()->accessibleName().toStdString(),
                  ui::QuestionName(Panel1()->text().toStdString(), Panel2()->text().toStdString()));
        TearDown();
    }
}

TEST_F(LanguageTest, VerdictErrorBoxAndReferenceWindowInEachLanguage)
{
    for (const std::string& language : AllLanguages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language));
        Start({12, 12});
        Type("100");
        bool seen = Enter([&](QWidget* modal) {
            auto* dialog = qobject_cast<forms::TFrmResult*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Tablorin");
            EXPECT_EQ(Control<forms::TPanel>(dialog, "Panel1")->text().toStdString(),
                      ui::VerdictFor(144, 100, text::Number(12), text::Number(12)).text);
            EXPECT_NE(
                Control<forms::TPanel>(dialog, "Panel1")->text().indexOf(QString::fromStdString(text::Number(144))),
                -1);
            ExpectTranslated(language, Control<forms::TPanel>(dialog, "Panel1")->text());
            ExpectFits(Control<forms::TPanel>(dialog, "Panel1"),
                       Control<forms::TPanel>(dialog, "Panel1")->contentsRect().width() - 2);
            EXPECT_EQ(Control<forms::TBitBtn>(dialog, "BitBtn1")->text().toStdString(), ui::Shown("OK"));
            EXPECT_LE(Control<forms::TBitBtn>(dialog, "BitBtn1")->sizeHint().width(),
                      Control<forms::TBitBtn>(dialog, "BitBtn1")->width() + 8);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        ASSERT_TRUE(seen);
        // Not a number: the error box says so with the text in place.
        Type("5.");
        seen = Enter([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_NE(box->text().indexOf("5."), -1) << box->text().toStdString();
            // The error box's rule adds a full stop after the bracket.
            ExpectTranslated(language, box->text().endsWith("].") ? box->text().chopped(1) : box->text());
            ExpectTranslated(language, box->button(QMessageBox::Ok)->text());
            QTest::keyClick(box, Qt::Key_Return);
        });
        ASSERT_TRUE(seen);
        // The reference window's caption.
        ASSERT_SOON(QApplication::activeWindow() == form1.get() && Edit1()->hasFocus());
        QTest::keyClick(Edit1(), Qt::Key_F5, Qt::ShiftModifier);
        ASSERT_SOON(form3->isVisible());
        EXPECT_EQ(form3->windowTitle().toStdString(), ui::Shown("Reference Table"));
        ExpectTranslated(language, form3->windowTitle());
        EXPECT_EQ(form3->findChild<forms::TPanel*>("x1")->text().toStdString(), ui::TimesSign());
        TearDown();
    }
}

namespace {

// The characters of a text that a face must draw: every one but spaces, the
// direction marks and the joiners, which draw nothing of their own.
bool Drawn(char32_t c)
{
    return c > 0x20 && !(c >= 0x200B && c <= 0x200F) && !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069);
}

// The characters of text that font lacks (a menu's "&" marks are no text).
QString Missing(const QFont& font, QString text)
{
    text.replace("&&", "\x01").remove('&').replace("\x01", "&");
    const QFontMetrics metrics(font);
    QString missing;
    for (char32_t c : text.toUcs4())
        if (Drawn(c) && !metrics.inFontUcs4(c))
            missing += QString::fromUcs4(&c, 1);
    return missing;
}

bool Ink(const QColor& c)
{
    return qGray(c.rgb()) < 96 || c.saturation() > 128;
}

// How many rows of an image's area have ink (dark or in colour), from the
// first to the last.
int InkHeight(const QImage& image, const QRect& area)
{
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Ink(image.pixelColor(x, y))) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// The rows of ink a box's text spans inside its frame, the box as it is.
int InkHeightInside(QFrame* box)
{
    return InkHeight(box->grab().toImage(), box->contentsRect());
}

// The same with room above and below: the box made taller for a moment.
int InkHeightWithRoom(QFrame* box)
{
    const QRect geometry = box->geometry();
    box->setGeometry(geometry.adjusted(0, -20, 0, 20));
    const int height = InkHeightInside(box);
    box->setGeometry(geometry);
    return height;
}

// Every text that window shows has each of its letters in the font it is
// drawn in, and a panel's or label's text is inked inside it, none of it cut
// at the top or the bottom.
void ExpectEveryLetterDrawn(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        if (text.isEmpty())
            continue;
        auto* panel = qobject_cast<forms::TPanel*>(w);
        auto* label = qobject_cast<forms::TLabel*>(w);
        const QFont font = panel ? panel->FittedFont() : label ? label->FittedFont() : w->font();
        EXPECT_EQ(Missing(font, text), QString()) << w->objectName().toStdString() << ": " << text.toStdString()
                                                  << " in " << QFontInfo(font).family().toStdString();
        // As tall inside the box, bevel left out, as with room to spare:
        // nothing cut off at the top or the bottom.
        if (panel || label) {
            auto* box = static_cast<QFrame*>(w);
            EXPECT_EQ(InkHeightInside(box), InkHeightWithRoom(box))
                << w->objectName().toStdString() << ": " << text.toStdString() << " in "
                << QFontInfo(font).family().toStdString();
        }
    }
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* title : bar->actions()) {
            EXPECT_EQ(Missing(bar->font(), title->text()), QString()) << title->text().toStdString();
            for (QAction* item : title->menu()->actions())
                EXPECT_EQ(Missing(title->menu()->font(), item->text() + item->shortcut().toString()), QString())
                    << item->text().toStdString();
        }
}

}  // namespace

// Every letter of every window in every language is drawn by the face the
// window logic gives it: no box for a letter that face lacks.
TEST_F(LanguageTest, EveryTextIsDrawnInAFaceThatHasItsLetters)
{
    for (const std::string& language : AllLanguages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language));
        Start({12, 12});
        ExpectEveryLetterDrawn(form1.get());
        Type("100");
        ASSERT_TRUE(Enter([&](QWidget* dialog) {
            ExpectEveryLetterDrawn(dialog);
            QTest::keyClick(dialog, Qt::Key_Return);
        }));
        Type("5.");
        ASSERT_TRUE(Enter([&](QWidget* box) {
            ExpectEveryLetterDrawn(box);
            QTest::keyClick(box, Qt::Key_Return);
        }));
        form3->ShowTable(7);
        ExpectEveryLetterDrawn(form3.get());
        TearDown();
    }
}

namespace {

// How a menu, or the menu bar, draws an item's text, then the same text
// without its access key's mark.
std::pair<QImage, QImage> DrawnWithAndWithoutKey(QWidget* menu, QAction* item)
{
    const QString text = item->text();
    const QImage with = menu->grab().toImage();
    item->setText(QString(text).replace("&&", "\x01").remove('&').replace("\x01", "&&"));
    const QImage without = menu->grab().toImage();
    item->setText(text);
    return {with, without};
}

}  // namespace

namespace {

// The columns where a progress bar shows its bar (the selection colour), -1
// where none.
std::pair<int, int> BarColumns(QWidget* bar)
{
    const QImage image = bar->grab().toImage();
    const QColor colour = bar->palette().color(QPalette::Highlight);
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.hue() - colour.hue()) < 10 && c.saturation() > colour.saturation() / 2) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    return {first, last};
}

}  // namespace

// Access keys are underlined, but where the underline would cut an Arabic or
// Persian word apart (its letter joins a neighbour) the word is drawn whole,
// as without the key.
TEST_F(LanguageTest, AccessKeysAreUnderlinedUnlessThatCutsAWord)
{
    int cut = 0;
    for (const std::string& language : AllLanguages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language));
        Start({12, 12});
        for (QAction* title : MainMenu1()->actions()) {
            std::vector<std::pair<QWidget*, QAction*>> items{{MainMenu1(), title}};
            QMenu* menu = title->menu();
            menu->adjustSize();
            for (QAction* item : menu->actions())
                items.emplace_back(menu, item);
            for (const auto& [drawer, item] : items) {
                if (ui::AccessKeyIndex(item->text().toStdString()) < 0)
                    continue;
                const bool cuts = ui::AccessKeyCutsWord(item->text().toStdString());
                cut += cuts;
                const auto [with, without] = DrawnWithAndWithoutKey(drawer, item);
                EXPECT_EQ(with == without, cuts) << item->text().toStdString();
            }
        }
        TearDown();
    }
    EXPECT_GT(cut, 0) << "no language has a key inside a joined word";
}

// A right-to-left language's windows are mirrored as the learner sees them:
// the menu bar from the right, the score from the right, OK at the left; the
// sum as the language's schools write it.
TEST_F(LanguageTest, ArabicPersianAndHebrewWindowsAreMirrored)
{
    struct Case {
        const char *language, *country;
        bool sumsFromTheRight;
    };
    for (const Case& c :
         {Case{"ar", "EG", true}, Case{"ar", "MA", false}, Case{"fa", "IR", false}, Case{"he", "IL", false}}) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        ASSERT_TRUE(text::UseLanguage(c.language, c.country));
        Start({12, 12, 3, 5});
        EXPECT_EQ(form1->layoutDirection(), Qt::RightToLeft);
        const QList<QAction*> titles = MainMenu1()->actions();
        EXPECT_GT(MainMenu1()->actionGeometry(titles[0]).left(), MainMenu1()->actionGeometry(titles[2]).left());
        EXPECT_GT(MainMenu1()->actionGeometry(titles[0]).right(), MainMenu1()->width() * 3 / 4);
        // The answer box at the end of the sum: left of the factors where the
        // sum runs from the right.
        const int answer = Edit1()->mapTo(form1.get(), QPoint()).x(), left = Panel1()->x();
        EXPECT_EQ(answer < left, c.sumsFromTheRight) << answer << " " << left;
        EXPECT_EQ(Panel2()->x() < left, c.sumsFromTheRight);
        // The score line and the progress bar from the right, the picture at the left.
        EXPECT_GT(Panel6()->x(), Image1()->x());
        EXPECT_EQ(ProgressBar1()->layoutDirection(), Qt::RightToLeft);
        const auto [first, last] = InkColumns(Panel6());
        EXPECT_GT(first, Panel6()->width() - last) << "the score line is not at the right";
        Type("100");
        ASSERT_TRUE(Enter([&](QWidget* dialog) {
            auto* ok = Control<forms::TBitBtn>(dialog, "BitBtn1");
            EXPECT_LT(ok->geometry().center().x(), dialog->width() / 2);
            QTest::keyClick(dialog, Qt::Key_Return);
        }));
        // The bar fills from the right: empty at none right, half at one of two.
        EXPECT_EQ(BarColumns(ProgressBar1()), std::make_pair(-1, -1));
        Type("15");
        ASSERT_TRUE(Enter([&](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); }));
        const auto [from, to] = BarColumns(ProgressBar1());
        EXPECT_GT(from, ProgressBar1()->width() * 2 / 5);
        EXPECT_GT(to, ProgressBar1()->width() - 4);
        TearDown();
    }
}

namespace {

// Where a button's ink is: its tick (green) and its text (dark), each by its
// middle column, and the margins left and right of all of it.
struct ButtonInk {
    double tick = -1, text = -1;
    int left = -1, right = -1;
};
ButtonInk InkOf(QAbstractButton* button)
{
    const QImage image = button->grab().toImage();
    double tickSum = 0, textSum = 0;
    int ticks = 0, texts = 0, first = -1, last = -1;
    for (int x = 2; x < image.width() - 2; ++x)
        for (int y = 2; y < image.height() - 2; ++y) {
            const QColor c = image.pixelColor(x, y);
            const bool tick = c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            if (tick)
                tickSum += x, ++ticks;
            else if (qGray(c.rgb()) < 96)
                textSum += x, ++texts;
            if (tick || qGray(c.rgb()) < 96) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    return {ticks ? tickSum / ticks : -1, texts ? textSum / texts : -1, first, image.width() - 1 - last};
}

}  // namespace

// A button's glyph and text are centred on it together, the glyph first in
// the language's direction: left of the text, right of it where the window
// is mirrored. The error box's OK likewise.
TEST_F(LanguageTest, AButtonsGlyphAndTextAreCentredTheGlyphFirst)
{
    for (const char* language : {"en", "he", "ar", "fa"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(text::UseLanguage(language));
        const bool mirrored = ui::RightToLeft();
        Start({12, 12});
        Type("100");
        ASSERT_TRUE(Enter([&](QWidget* dialog) {
            auto* ok = Control<forms::TBitBtn>(dialog, "BitBtn1");
            const ButtonInk ink = InkOf(ok);
            ASSERT_GT(ink.tick, 0);
            ASSERT_GT(ink.text, 0);
            EXPECT_EQ(ink.tick > ink.text, mirrored) << ink.tick << " " << ink.text;
            EXPECT_NEAR(ink.left, ink.right, 3);
            QTest::keyClick(dialog, Qt::Key_Return);
        }));
        Type("5.");
        ASSERT_TRUE(Enter([&](QWidget* box) {
            const QList<QAbstractButton*> buttons = box->findChildren<QAbstractButton*>();
            ASSERT_EQ(buttons.size(), 1);
            const ButtonInk ink = InkOf(buttons.front());
            // Its glyph, the theme's, has blank columns of its own.
            EXPECT_NEAR(ink.left, ink.right, 4);
            QTest::keyClick(box, Qt::Key_Return);
        }));
        TearDown();
    }
}

TEST_F(LanguageTest, TheAnswerBoxsMenuIsInTheLanguageToo)
{
    ASSERT_TRUE(text::UseLanguage("de"));
    Start();
    std::unique_ptr<QMenu> menu(Edit1()->createStandardContextMenu());
    // Captions translated; the keys are the platform theme's (Redo is Ctrl+Y
    // or Ctrl+Shift+Z), their names translated too.
    QStringList captions;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QStringList parts = a->text().split('\t');
        captions << parts.front();
        if (parts.size() > 1) {
            EXPECT_TRUE(parts[1].startsWith("Strg+")) << a->text().toStdString();
            EXPECT_FALSE(parts[1].contains("Ctrl") || parts[1].contains("Shift")) << a->text().toStdString();
        }
    }
    EXPECT_EQ(captions, (QStringList{"&Rückgängig", "&Wiederherstellen", "&Ausschneiden", "&Kopieren", "&Einfügen",
                                     "Löschen", "Alles auswählen"}));
}
