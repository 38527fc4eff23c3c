// The settings file's watch on its folder: a write, a replace by rename and a removal are told
// at once; another file in the folder is not.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/linux/desktop/InotifyFileWatch.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const char* text) {
    std::ofstream(path) << text;
}

// Changes told while the event loop runs for up to `ms` after `change`.
int toldAfter(int& told, const std::function<void()>& change, int ms = 300) {
    told = 0;
    change();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return told;
}

TEST(InotifyFileWatch, AWriteAReplaceByRenameAndARemovalAreTold) {
    const fs::path folder = fs::absolute("watched");
    fs::create_directories(folder);
    const fs::path file = folder / "ShutDown.Dat";
    write(file, "[System]\n");
    InotifyFileWatch watch;
    int told = 0;
    ASSERT_TRUE(watch.watch(file.string(), [&] { ++told; }));
    const struct {
        const char* name;
        std::function<void()> change;
        bool toldExpected;
    } cases[] = {
        {"written", [&] { write(file, "[System]\nPleaseAR=0\n"); }, true},
        {"another file in the folder", [&] { write(folder / "other.txt", "x"); }, false},
        {"replaced by a rename",
         [&] {
             write(folder / "ShutDown.Dat.new", "[System]\n");
             fs::rename(folder / "ShutDown.Dat.new", file);
         },
         true},
        {"removed", [&] { fs::remove(file); }, true},
        {"created again", [&] { write(file, "[System]\n"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toldAfter(told, c.change) > 0, c.toldExpected);
    }
}

TEST(InotifyFileWatch, AFolderThatIsNotThereCannotBeWatched) {
    InotifyFileWatch watch;
    EXPECT_FALSE(watch.watch(fs::absolute("no-such-folder/ShutDown.Dat").string(), [] {}));
}

}  // namespace
}  // namespace kelvaro
