// The windows in each language, the pseudo-language among them: every text
// translated, and every text inside its box.
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>

#include "FormsTest.h"
#include "qt/UFrmResult.h"
#include "qt/Widgets.h"
#include "quiz/Quiz.h"
#include "text/Translate.h"
#include "text/Writing.h"
#include "ui/Layout.h"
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
