#pragma once

// The client's start-up before its first frame. The executable runs it, and so does every test
// that boots the client against a server, so that a step one of them skips fails the other.
namespace boot {

// The UI runtime, the platform's quit (it ends the frame loop), every slot's blocking reload
// (once every loader has listed itself), and the boot scene "loadGame". Safe to run again: each
// step replaces what it set before.
void StartUp();

}  // namespace boot
