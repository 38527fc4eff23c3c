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
        if (control->objectName().startsWith(QLatin1String("StatusLine"))) return;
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

// Chinese: the texts as written.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFitTest, testing::Values("zh_CN", "en"));

}  // namespace
}  // namespace kelvaro::qt
