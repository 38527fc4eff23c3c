#pragma once

namespace kelvaro {

// Long time "hh:mm:ss", short date "yyyy-M-d", date separator "-". These are constants of
// core/time, so whatever the user's locale the texts are already fixed; the dialogs call
// this at the moments the program has always reset its formats, and it changes nothing.
void SetDateTimeFormats();

}  // namespace kelvaro
