// The run state's one instance and its one reset.
#include "run_state.h"

namespace fw::detail {

constinit RunStateHolder runStateHolder;

void ResetRunState() {
    CurrentRun() = RunState{};
}

}  // namespace fw::detail
