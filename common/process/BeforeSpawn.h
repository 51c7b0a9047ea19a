// What a program holds back from its own standard output (a front end that writes its lines in
// blocks) must come out before a started program writes to the same place, or the two would
// read out of order. The front end names here what writes it out; SpawnedProcess calls it
// before every start that hands the program the caller's output.
#pragma once

namespace veskolm::common {

using BeforeSpawnHook = void (*)();

// One hook for the process; nullptr removes it.
void SetBeforeSpawnHook(BeforeSpawnHook hook);
void RunBeforeSpawnHook();

}  // namespace veskolm::common
