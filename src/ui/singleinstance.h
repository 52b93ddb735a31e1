#pragma once
// One running copy of the program per user.

namespace brova::ui {

// Claims the program for this process. False when another instance already runs. Touches
// no data file: the claim is a lock file in the user's runtime (or temporary) folder, held
// until the process ends; a lock left by a process that died is taken over.
bool claiminstance();

} // namespace brova::ui
