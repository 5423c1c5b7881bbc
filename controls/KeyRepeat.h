#pragma once
// Tells a key's automatic repeats from new presses. Qt marks most repeats, but on X11 a held
// key repeats as a release and a press that share one timestamp, and Qt sometimes reads such
// a pair as the key let go and pressed again. No finger releases and presses a key within the
// same millisecond, so the pair is taken as a repeat here too.
#include <QKeyEvent>

class KeyRepeat {
public:
    void released(const QKeyEvent& event)
    {
        releasedScanCode_ = event.nativeScanCode();
        releaseTime_ = event.timestamp();
    }

    bool isRepeat(const QKeyEvent& event) const
    {
        if (event.isAutoRepeat())
            return true;
        // Synthesised events carry no scan code and no time; they are never taken as repeats.
        return event.nativeScanCode() != 0 && event.timestamp() != 0 &&
               event.nativeScanCode() == releasedScanCode_ && event.timestamp() == releaseTime_;
    }

private:
    quint32 releasedScanCode_ = 0;
    quint64 releaseTime_ = 0;
};
