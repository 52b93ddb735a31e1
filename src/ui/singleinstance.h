#pragma once
// One running copy of the program at a time.

namespace brova::ui {

// Claims the program for this process; false when another instance runs.
bool claiminstance();

} // namespace brova::ui
