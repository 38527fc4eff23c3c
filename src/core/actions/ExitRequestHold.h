#pragma once
// ExitRequested while the system answers a request to end the session: set to 1 so that the
// close the session's end sends really ends the program, and given back when the session
// does not end after all. The window may change the flag meanwhile (shown or hidden while a
// password prompt was open); then its value stands and nothing is given back.
#include <cstdint>

#include "core/time/DateTime.h"

namespace kelvaro {

class ExitRequestHold {
public:
    // A desktop's own end-session dialog says nothing when the user cancels it there.
    static constexpr std::int64_t kGiveBackMs = 60'000;

    // Sets the flag; `flag` must outlive the hold.
    explicit ExitRequestHold(int& flag);

    // The system said no: give back at once.
    void refused();
    // The system said yes: from `now`, the program still running a minute later means the
    // session stays, and checkStillRunning() gives back.
    void accepted(DateTime now);
    void checkStillRunning(DateTime now);

private:
    void giveBack();

    static constexpr int kSet = 1;
    int& flag_;
    int previous_;
    bool settled_ = false;
    std::int64_t acceptedAtMs_ = 0;
    bool accepted_ = false;
};

}  // namespace kelvaro
