#pragma once
// Nothing is dropped when the window closes (閉じる, its mnemonic, the window's close, Alt+F4,
// the application quitting): what is queued is written first; judgments a failed file still
// holds are tried on the same file again; if that fails too, a box says how many are not
// written and why, and the experimenter chooses another file, to discard them, or to stay.
class RecordingControl;

// Whether the window may close now. False: the experimenter chose キャンセル (or Esc, or
// the box's close), and nothing is lost.
bool mayCloseWithoutLoss(RecordingControl& control);
