// In every language shipped, each caption fits its control in the main window and the
// settings dialogs: a translation may be longer than the Chinese, a word is never cut.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>

#include "MainWindowFixture.h"
#include "core/app/StatusLineFit.h"
#include "translation/LanguageChoice.h"
#include "translation/Translation.h"
#include "ui/qt/dialogs/AdvancedSettingsDialog.h"
#include "ui/qt/dialogs/TaskSettingsDialog.h"

namespace kelvaro::qt {
namespace {

// The width a caption's text needs in its control: the text itself, a box's indicator
// beside it, a button's frame around it.
int neededWidth(QWidget& control, const QString& text) {
    int width = control.fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    QStyle* style = control.style();
    if (qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control))
        width += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
                 style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
    else if (qobject_cast<QPushButton*>(&control))
        width += style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control);
    return width + control.contentsMargins().left() + control.contentsMargins().right();
}

// Captions wider than their control, as "Name: text"; the status lines have their own rule.
std::vector<std::string> cutCaptions(QWidget& window) {
    std::vector<std::string> cut;
    const auto check = [&](QWidget* control, const QString& text) {
        if (text.isEmpty() || !control->isVisibleTo(&window)) return;
        if (control->objectName().endsWith(QLatin1String("LabelShow"))) return;
        if (neededWidth(*control, text) > control->width())
            cut.push_back((control->objectName() + ": " + text).toStdString());
    };
    for (auto* button : window.findChildren<QAbstractButton*>()) check(button, button->text());
    for (auto* label : window.findChildren<QLabel*>())
        if (!label->wordWrap() && label->pixmap().isNull()) check(label, label->text());
    return cut;
}

class LanguageFitTest : public MainWindowTest, public testing::WithParamInterface<const char*> {
protected:
    LanguageFitTest() { InstallPreferredCatalogue({GetParam()}, {KELVARO_LOCALE_FOLDER}); }
    ~LanguageFitTest() override { installCatalogue(MessageCatalogue{}); }

    // Runs `look` on the dialog `open` shows, once it is up, then closes it.
    void whileOpen(const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return ADD_FAILURE() << "no dialog";
            look(*dialog);
            dialog->reject();
        });
        open();
    }
};

TEST_P(LanguageFitTest, EveryCaptionFitsItsControl) {
    start();
    EXPECT_EQ(cutCaptions(form()), std::vector<std::string>{}) << "main window";
    whileOpen([&] { program().openTaskSettings(TaskId::Task1); }, [&](QDialog& dialog) {
        const char* places[] = {"DailyRadio", "WeeklyRadio", "DelayRadio", "OnceRadio",
                                "ConditionRadio", "ActionPageButton", "TipPageButton"};
        for (const char* place : places) {
            auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(place));
            ASSERT_NE(button, nullptr) << place;
            button->click();
            QApplication::processEvents();
            EXPECT_EQ(cutCaptions(dialog), std::vector<std::string>{}) << "task settings, " << place;
        }
    });
    whileOpen([&] { program().openAdvancedSettings(); }, [&](QDialog& dialog) {
        EXPECT_EQ(cutCaptions(dialog), std::vector<std::string>{}) << "advanced settings";
    });
}

// A stopped task's line, as wide as a started one's, in the values people set: the longest
// action beside each mode. The Chinese lines of a quiet network or processor are wider than
// their band as written: they are cut in the middle, the whole line in the tooltip.
TEST_P(LanguageFitTest, EveryModesStatusLineIsShownWhole) {
    const bool chinese = std::string(GetParam()) == "zh_CN";
    struct Case {
        const char* tasks;
        bool wholeInChinese;
    } cases[] = {
        {"[Task1]\nTaskMode=1\nTaskMode1Time=22:30:00\nRunOption=5\n"
         "[Task2]\nTaskMode=2\nTaskMode2Mon=1\nRunOption=5\n",
         true},
        {"[Task1]\nTaskMode=3\nTaskMode3Time=120\nRunOption=5\n"
         "[Task2]\nTaskMode=4\nTaskMode4Date=2027-12-31\nTaskMode4Time=23:30:00\nRunOption=5\n",
         true},
        {"[Task1]\nTaskMode=5\nTaskMode5Kind=1\nTaskMode5Minutes=120\nRunOption=5\n"
         "[Task2]\nTaskMode=5\nTaskMode5Kind=2\nTaskMode5Program=firefox\nTaskMode5Minutes=10\n"
         "RunOption=9\n",
         true},
        {"[Task1]\nTaskMode=5\nTaskMode5Kind=3\nTaskMode5Minutes=30\nTaskMode5Threshold=50\n"
         "RunOption=9\n"
         "[Task2]\nTaskMode=5\nTaskMode5Kind=4\nTaskMode5Minutes=30\nTaskMode5Threshold=10\n"
         "RunOption=9\n",
         false},
    };
    for (const Case& each : cases) {
        if (chinese && !each.wholeInChinese) continue;
        writeConfig(std::string("[System]\nDataFileCreate=Success!\nPleaseAR=0\n") + each.tasks);
        start();
        for (const char* name : {"Task1LabelShow", "Task2LabelShow"}) {
            auto* line = form().findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(line, nullptr) << name;
            EXPECT_FALSE(line->text().isEmpty()) << name;
            EXPECT_FALSE(line->text().contains(QString::fromUtf8(kEllipsis)))
                << line->toolTip().toStdString() << " shown as " << line->text().toStdString();
        }
        stop();
    }
}

// Chinese: the texts as written.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFitTest, testing::Values("zh_CN", "en"));

}  // namespace
}  // namespace kelvaro::qt
