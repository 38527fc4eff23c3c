/*
 * Tests the run-list window against an in-memory file system that holds a task's list as INI text,
 * with every path scrambled. The fixture writes that text, opens the window modally beside an
 * anchor widget, and runs each test's steps from a zero-delay timer that fires inside the modal
 * loop. Those steps click buttons, drop URLs and double-click entries. Once the loop returns, the
 * tests read the keys back through the same ConfigFile to see what a save wrote, or left
 * untouched.
 */
#include "ui/qt/dialogs/RunListWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "core/config/Scramble.h"
#include "fakes/MemoryFileSystem.h"
#include "unit/settings/tasksettings/FakeTaskSettingsView.h"

namespace kelvaro::qt {
namespace {

// The same path is given to the in-memory file system and to the ConfigFile, so the text that
// storeList writes is exactly what the window reads.
const std::string kPath = "/cfg/ShutDown.Dat";

class RunListWindowTest : public ::testing::Test {
protected:
    RunListWindowTest() {
        // The window shows the list of the task named in the shared state, and Task1 matches the
        // "[Task1]" section that storeList writes.
        state.taskIdentifier = TaskId::Task1;
        // The position tests add the offset (191, -102) to this corner: from (100, 400) the list
        // is expected at (291, 298).
        anchor.setGeometry(100, 400, 437, 213);
    }

    void storeList(const std::vector<std::string>& entries) {
        // Replaces the whole file. For {"/a", "/b"} it writes FileCount=2, then FilePath1 and
        // FilePath2 numbered from 1, each holding the scrambled path.
        std::string ini = "[Task1]\nFileCount=" + std::to_string(entries.size()) + "\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ini += "FilePath" + std::to_string(i + 1) + "=" + ScrambleText(entries[i]) + "\n";
        }
        files.setFile(kPath, ini);
    }
    QListWidget* list() { return form.findChild<QListWidget*>("FileList"); }
    QStringList shown() {
        QStringList texts;
        // Collects the entry texts top to bottom, so the comparisons below also check the order.
        for (int i = 0; i < list()->count(); ++i) texts << list()->item(i)->text();
        return texts;
    }
    void click(const char* name) {
        QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // Shows the window modally and runs the steps while it is showing.
    int whileOpen(const std::function<void()>& steps) {
        // The timer is queued before showBeside enters the modal loop, so the steps run while the
        // window is visible. If the steps neither saved nor closed it, reject ends the loop.
        // result() is therefore Accepted only when the steps made it so. Capturing by reference
        // holds, because whileOpen returns only after the loop ends.
        QTimer::singleShot(0, &form, [&] {
            steps();
            if (form.isVisible()) form.reject();
        });
        form.showBeside(&anchor);
        return form.result();
    }
    void drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // A list view gets drag events on its viewport, not on the list widget itself, so both
        // events go there.
        QWidget* viewport = list()->viewport();
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        // A drop is handled only after an accepted drag-enter, so this check makes sure the drop
        // below is actually taken in.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dropEvent);
    }
    // The default "-" tells a missing key apart from one that was written empty.
    std::string stored(const std::string& key) { return config.readString("Task1", key, "-"); }

    MemoryFileSystem files;
    ConfigFile config{files, kPath};
    ProgramState state;
    RecordingMessageView messages;
    QWidget anchor;
    // Members are built in declaration order, so the file system, config, state and message view
    // all exist before the window that takes references to them.
    RunListWindow form{config, state, messages};
};

TEST_F(RunListWindowTest, EntriesAreSixteenPixelsHighInsideAGreenBorder) {
    storeList({"/a", "/b", "/c"});
    whileOpen([&] {
        for (int row = 0; row < 3; ++row) {
            // Each of the three rows must be exactly 16 pixels high.
            EXPECT_EQ(list()->visualItemRect(list()->item(row)).height(), 16) << row;
        }
        const QImage shot = list()->grab().toImage();
        const int w = shot.width();
        const int h = shot.height();
        // Samples the midpoint of each of the four edges of the grabbed list; each must be the
        // pure green #008000.
        for (const QPoint edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0),
                                  QPoint(w / 2, h - 1)}) {
            EXPECT_EQ(shot.pixelColor(edge), QColor("#008000")) << edge.x() << "," << edge.y();
        }
    });
}

// The offscreen screen is 800 x 800 with no panel: where the offsets would put the list
// off it (the dialog over a main window at the top, as on a first start), it stays inside,
// the offset that fits kept.
TEST_F(RunListWindowTest, OpensInsideTheWorkAreaKeepingTheOffsetsThatFit) {
    // Each case pairs the dialog's position with where the list should open. From (100, 75) the
    // offset gives y = 75 - 102 = -27, so y is pulled to 0 while x = 291 is kept. From (300, 400)
    // x would be 491, and it is pulled back to 418 so that the list ends inside the 800-pixel
    // width.
    const struct {
        QPoint dialog;
        QPoint list;
    } cases[] = {{{100, 400}, {291, 298}},
                 {{100, 75}, {291, 0}},   // at the top: the row of "浏览" stays reachable
                 {{300, 400}, {418, 298}},  // at the right edge
                 {{500, 20}, {418, 0}}};
    for (const auto& c : cases) {
        anchor.move(c.dialog);
        QPoint shownAt;
        // The position is read while the window is showing; the steps leave it open, and whileOpen
        // then rejects it.
        whileOpen([&] { shownAt = form.pos(); });
        EXPECT_EQ(shownAt, c.list) << c.dialog.x() << "," << c.dialog.y();
        // Checks the whole window rectangle, not just its corner, against the screen.
        EXPECT_TRUE(QRect(0, 0, 800, 800).contains(QRect(shownAt, form.size())));
    }
}

TEST_F(RunListWindowTest, ShowsBesideTheDialogWithTheStoredListEachTime) {
    storeList({"/a", "/b"});
    whileOpen([&] {
        EXPECT_EQ(form.pos(), QPoint(100 + 191, 400 - 102));
        EXPECT_EQ(form.windowTitle(), "运行文件选项");
        EXPECT_EQ(shown(), (QStringList{"/a", "/b"}));
        // An entry added without saving must not survive a close and reopen: the second open shows
        // the stored list again, so the window reloads on each show.
        list()->addItem("/unsaved");
        click("CloseListForm");
    });
    // Nothing in these steps closes the window, so whileOpen's reject makes the result Rejected.
    EXPECT_EQ(whileOpen([&] { EXPECT_EQ(shown(), (QStringList{"/a", "/b"})); }), QDialog::Rejected);
    state.taskIdentifier = TaskId::Task2;
    // Task2 has no section in the file, so its list opens empty.
    whileOpen([&] { EXPECT_TRUE(shown().isEmpty()) << "the other task's list"; });
}

TEST_F(RunListWindowTest, DeleteThenSaveBlanksTheKeysTheShorterListLeft) {
    storeList({"/1", "/2", "/3", "/4", "/5"});
    const int result = whileOpen([&] {
        // Deleting the selected rows 0, 2 and 4 of five leaves "/2" and "/4" in their order.
        for (int row : {0, 2, 4}) list()->item(row)->setSelected(true);
        click("DelList");
        EXPECT_EQ(shown(), (QStringList{"/2", "/4"}));
        click("SaveList");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(stored("FileCount"), "2");
    EXPECT_EQ(UnscrambleText(stored("FilePath1")), "/2");
    EXPECT_EQ(UnscrambleText(stored("FilePath2")), "/4");
    // The raw file text is searched because a stale key that is blanked is written as a single
    // space, not removed; FilePath3 and FilePath4 go the same way as FilePath5.
    EXPECT_NE(files.content(kPath)->find("FilePath5= \n"), std::string::npos);
}

TEST_F(RunListWindowTest, FailedSaveStaysOpenWithTheListAndSaysWhy) {
    storeList({"/1"});
    // Makes every write under /cfg fail, so the save is refused.
    files.readOnlyFolders.insert("/cfg");
    whileOpen([&] {
        list()->addItem("/2");
        click("SaveList");
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(shown(), (QStringList{"/1", "/2"}));
    });
    // Exactly one message is expected, and its text must contain "未能保存".
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("未能保存"), std::string::npos);
    // The failed save left the stored count at its old value.
    EXPECT_EQ(stored("FileCount"), "1");
}

TEST_F(RunListWindowTest, ClearAndCloseByThePictureSaveNothing) {
    storeList({"/1"});
    whileOpen([&] {
        click("ClearListButton");
        EXPECT_TRUE(shown().isEmpty());
        // The click lands at (370, 5) on the picture, which is expected to close the window
        // without saving.
        QTest::mouseClick(form.findChild<QWidget*>("Picture"), Qt::LeftButton, {}, QPoint(370, 5));
        EXPECT_FALSE(form.isVisible());
    });
    // Clearing only emptied the list on screen; nothing reached the file.
    EXPECT_EQ(stored("FileCount"), "1");
}

TEST_F(RunListWindowTest, DroppedFilesAndFoldersAreAppendedWholeInOrder) {
    // Three hundred letters plus a name with spaces, brackets and non-ASCII characters, to check
    // that the path is neither cut short nor split.
    const QString longPath = "/" + QString(300, 'd') + "/程序 (1).sh";
    whileOpen([&] {
        // The https URL is skipped, the folder keeps its trailing slash, and the second drop of
        // "/tmp/z" is appended again, because duplicates are not merged.
        drop({QUrl::fromLocalFile("/tmp/z"), QUrl("https://example.org/x"),
              QUrl::fromLocalFile(longPath), QUrl::fromLocalFile("/usr/share/")});
        drop({QUrl::fromLocalFile("/tmp/z")});
        EXPECT_EQ(shown(), (QStringList{"/tmp/z", longPath, "/usr/share/", "/tmp/z"}));
        click("SaveList");
    });
    // The long path is the second entry, because the web URL took no slot; after unscrambling it
    // must come back whole.
    EXPECT_EQ(UnscrambleText(stored("FilePath2")), longPath.toStdString());
}

TEST_F(RunListWindowTest, DropsWithoutLocalFilesAreRefused) {
    whileOpen([&] {
        QMimeData data;
        data.setUrls({QUrl("https://example.org/x")});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list()->viewport(), &enter);
        // With no local file among the URLs, the drag-enter is refused.
        EXPECT_FALSE(enter.isAccepted());
    });
}

TEST_F(RunListWindowTest, DoubleClickCopiesTheCurrentEntryAndNothingFromAnEmptyList) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText("before");
    whileOpen([&] {
        // The double-click falls on empty space in an empty list, and the clipboard must keep
        // "before".
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, QPoint(20, 100));
        EXPECT_EQ(clipboard->text(), "before");
        list()->addItems({"/x", "/y/z"});
        list()->setCurrentRow(1);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {},
                           list()->visualItemRect(list()->item(1)).center());
        // The text of the current row, row 1, is what reaches the clipboard.
        EXPECT_EQ(clipboard->text(), "/y/z");
    });
}

TEST_F(RunListWindowTest, BrowseAppendsTheChosenFile) {
    QTemporaryDir folder;
    const QString file = folder.filePath("tool");
    // A real file is created because a dialog in ExistingFile mode only accepts a file that
    // exists.
    QFile(file).open(QIODevice::WriteOnly);
    whileOpen([&] {
        // Queued before the click, this timer fires inside the file dialog's own modal loop, which
        // the click enters.
        QTimer::singleShot(0, &form, [&] {
            auto* dialog = form.findChild<QFileDialog*>("ListOpenDialog");
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                // Closing whatever modal window is open ends the nested loop, so a missing dialog
                // fails the test instead of hanging it.
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                return;
            }
            EXPECT_EQ(dialog->nameFilters(), QStringList{"所有文件 (*)"});
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            dialog->setDirectory(folder.path());
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        click("BrowseButton");
        EXPECT_EQ(shown(), QStringList{file});
    });
}

TEST_F(RunListWindowTest, ShapeIsEveryPixelUnlikeTheTopLeftOne) {
    // The top-left pixel is white, the colour that counts as background. Pixel (1, 1) is green,
    // (3, 0) is off by one in red, and (3, 1) is black, so exactly those three pixels belong to
    // the shape.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(1, 1, qRgb(0, 128, 0));
    picture.setPixel(3, 0, qRgb(254, 255, 255));
    picture.setPixel(3, 1, qRgb(0, 0, 0));
    EXPECT_TRUE(
        (regionFromPicture(picture) ^ (QRegion(1, 1, 1, 1) + QRegion(3, 0, 1, 2))).isEmpty());
    // A null image yields an empty region.
    EXPECT_TRUE(regionFromPicture(QImage()).isEmpty());

    const QRegion mask = form.mask();
    // The window's own mask leaves out the top-left and bottom-right corners but contains the
    // centre and a point three pixels in from the left edge.
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(381, 192)));
    EXPECT_TRUE(mask.contains(QPoint(190, 96)));
    EXPECT_TRUE(mask.contains(QPoint(3, 96)));
}

}  // namespace
}  // namespace kelvaro::qt
