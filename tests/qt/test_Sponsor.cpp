#include <QMessageBox>
#include <QProcess>

#include <filesystem>

#include "support/Trailer.h"
#include "brand/BrandConfig.h"
#include "FormsTest.h"
#include "UrlCatcher.h"
#include "support/Beside.h"

namespace {

using SponsorTest = FormsTest;

// All fixtures share one directory under the test's temporary path, so a name used twice means the
// same file.
std::string Fixture(const std::string& name, const std::string& bytes)
{
    const auto dir = std::filesystem::path(testing::TempDir()) / "tablorin-sponsor";
    std::filesystem::create_directories(dir);
    return WriteFile((dir / name).string(), bytes);
}

TEST_F(SponsorTest, UnbrandedCopyOpensTheHomePage)
{
    Start();
    EXPECT_EQ(form1->SponsorLink(), std::string("http://") + brand::SponsorHost);
    UrlCatcher catcher;
    QTest::mouseClick(Label1(), Qt::LeftButton);
    QTest::mouseClick(Image1(), Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl(QString("http://") + brand::SponsorHost));
    EXPECT_EQ(catcher.opened[1], catcher.opened[0]);
    QTest::mouseClick(Panel6(), Qt::LeftButton);
    EXPECT_EQ(catcher.opened.size(), 2);  // only the label and the picture open it
}

// The code comes last in the link, after "?a=", so whatever it holds must stay in the query:
// "@other.example/" must not become the host, nor "#frag" a fragment. For the code with a zero
// byte the link keeps all five characters, while the opened address ends at "ab".
TEST_F(SponsorTest, BrandedCopyCarriesItsCodeAndNoCodeMovesTheLink)
{
    struct Case {
        std::string code;
        const char* query;  // as the site receives it, decoded
    };
    const Case cases[] = {
        {"SCHOOL-42", "a=SCHOOL-42"},
        {"", "a="},
        {"ab cd", "a=ab cd"},
        {"@other.example/", "a=@other.example/"},
        {"#frag", "a=#frag"},
        {"x\" 'y' \"", "a=x\" 'y' \""},
        {"; rm -rf / & $(echo)", "a=; rm -rf / & $(echo)"},
        {std::string("ab\0cd", 5), "a=ab"},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets its own file, copy0, copy1 and so on: 600 filler bytes with the trailer
        // behind them.
        Start({1, 1},
              QString::fromStdString(Fixture("copy" + std::to_string(i++), std::string(600, 'P') + Trailer(c.code))));
        EXPECT_EQ(form1->SponsorLink(), std::string("http://") + brand::SponsorHost + "/cgi-bin/a.cgi?a=" + c.code);
        UrlCatcher catcher;
        QTest::mouseClick(Label1(), Qt::LeftButton);
        ASSERT_EQ(catcher.opened.size(), 1);
        const QUrl url = catcher.opened[0];
        EXPECT_EQ(url.scheme(), "http");
        EXPECT_EQ(url.host(), brand::SponsorHost);
        // QUrl gives -1 when the address names no port.
        EXPECT_EQ(url.port(), -1);
        EXPECT_EQ(url.userInfo(), "");
        EXPECT_EQ(url.path(), "/cgi-bin/a.cgi");
        EXPECT_EQ(url.fragment(), "");
        EXPECT_EQ(url.query(QUrl::FullyDecoded), c.query) << c.code;
        // Closes this case's window before the next Start. The framework calls TearDown once more
        // after the last case, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(SponsorTest, ProgramFileThatCannotBeOpenedStillStartsSoundly)
{
    const QString missing = QString::fromStdString(Fixture("x", "")) + ".missing";
    QString text;
    // Set up before Start, because the error box appears while Start is still running.
    ModalWatch watch([&](QWidget* modal) {
        text = qobject_cast<QMessageBox*>(modal)->text();
        modal->close();
    });
    Start({8, 3}, missing);
    EXPECT_TRUE(watch.seen);
    EXPECT_EQ(text, "Cannot open file \"" + missing + "\". No such file or directory.");
    // Without a readable file the link falls back to the plain home page, and the quiz starts with
    // its given question, 8 x 3.
    EXPECT_EQ(form1->SponsorLink(), std::string("http://") + brand::SponsorHost);
    EXPECT_EQ(Panel1()->text(), "8");
    EXPECT_EQ(Panel2()->text(), "3");
    EXPECT_EQ(Score(), "Correct answers: 0 out of 0");
    EXPECT_TRUE(Action("RandomTimesTable1")->isChecked());
}

}  // namespace

namespace {

TEST_F(SponsorTest, CopyBrandedByTheToolOpensItsBrandedLink)
{
    // Fixture is used here for its path, but it also leaves an empty file there. Without
    // overwrite_existing, copy_file would throw on finding it.
    const std::string copy = Fixture("branded-program", "");
    std::filesystem::copy_file(QCoreApplication::applicationFilePath().toStdString(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    QProcess tool;
    tool.start(QString::fromStdString(BesideTest(TABLORIN_BRAND_TOOL).string()),
               {QString::fromStdString(copy), "Tree House 7"});
    // The exit code means something only once the tool has ended, and the window must not read the
    // copy before then.
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    Start({1, 1}, QString::fromStdString(copy));
    UrlCatcher catcher;
    QTest::mouseClick(Image1(), Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    // Compared in encoded form, so each space of "Tree House 7" has to show as %20.
    EXPECT_EQ(catcher.opened[0].toString(QUrl::FullyEncoded),
              QString("http://") + brand::SponsorHost + "/cgi-bin/a.cgi?a=Tree%20House%207");
}

}  // namespace
