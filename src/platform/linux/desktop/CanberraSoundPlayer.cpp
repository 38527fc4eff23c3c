#include "platform/linux/desktop/CanberraSoundPlayer.h"

#include <canberra.h>  // declarations only: the library itself is loaded at the first notice
#include <dlfcn.h>
#include <QApplication>
#include <QFileInfo>
#include <optional>

#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {
namespace {

// libcanberra pulls in its codecs and back-end helpers: loaded when the first notice sounds,
// not at every start.
struct Canberra {
    decltype(&ca_context_create) contextCreate;
    decltype(&ca_context_destroy) contextDestroy;
    decltype(&ca_context_play_full) playFull;
    decltype(&ca_proplist_create) proplistCreate;
    decltype(&ca_proplist_sets) proplistSets;
    decltype(&ca_proplist_destroy) proplistDestroy;
    decltype(&ca_strerror) strerror;
};

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<Canberra> loadCanberra() {
    void* library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    Canberra c{};
    if (library && resolve(library, "ca_context_create", c.contextCreate) &&
        resolve(library, "ca_context_destroy", c.contextDestroy) &&
        resolve(library, "ca_context_play_full", c.playFull) &&
        resolve(library, "ca_proplist_create", c.proplistCreate) &&
        resolve(library, "ca_proplist_sets", c.proplistSets) &&
        resolve(library, "ca_proplist_destroy", c.proplistDestroy) &&
        resolve(library, "ca_strerror", c.strerror))
        return c;  // stays loaded for the rest of the run
    qCWarning(lcPlatform).noquote() << "no sound: libcanberra:" << ::dlerror();
    return std::nullopt;
}

const Canberra* canberra() {
    static const std::optional<Canberra> library = loadCanberra();
    return library ? &*library : nullptr;
}

// libcanberra answers "not found" or "not available" both for a missing file and for no
// device or sound server to play on: the file itself tells which failed.
QString playFailure(const Canberra& library, int error, const std::string& path) {
    if (!QFileInfo(QString::fromStdString(path)).isFile()) return QStringLiteral("no such file");
    if (error == CA_ERROR_NOTFOUND || error == CA_ERROR_NOTAVAILABLE)
        return QStringLiteral("the file is there, but no sound device or sound server could play it");
    return QString::fromUtf8(library.strerror(error));
}

}  // namespace

CanberraSoundPlayer::CanberraSoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer() {
    if (context_) canberra()->contextDestroy(context_);
}

bool CanberraSoundPlayer::open() {
    if (context_) return true;
    if (failed_) return false;
    const Canberra* library = canberra();
    if (!library) {
        failed_ = true;
    } else if (const int error = library->contextCreate(&context_); error != CA_SUCCESS) {
        qCWarning(lcPlatform).noquote()
            << "no sound: libcanberra context:" << library->strerror(error);
        context_ = nullptr;
        failed_ = true;
    }
    return context_ != nullptr;
}

void CanberraSoundPlayer::playFile(const std::string& path) {
    if (!open()) return;
    const Canberra& library = *canberra();
    ca_proplist* properties = nullptr;
    if (library.proplistCreate(&properties) != CA_SUCCESS) return;
    library.proplistSets(properties, CA_PROP_MEDIA_FILENAME, path.c_str());
    library.proplistSets(properties, CA_PROP_MEDIA_ROLE, "event");
    // Asynchronous: returns at once, the whole clip plays.
    if (const int error = library.playFull(context_, 0, properties, nullptr, nullptr);
        error != CA_SUCCESS)
        qCWarning(lcPlatform).noquote()
            << "cannot play" << path.c_str() << ":" << playFailure(library, error, path);
    library.proplistDestroy(properties);
}

void CanberraSoundPlayer::beep() {
    QApplication::beep();
}

}  // namespace kelvaro
