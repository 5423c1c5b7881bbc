/*
 * Adapts the Qt-typed placement to the plain rule. Each QRect and QSize is copied field by field
 * into plain structs, with the frame's margins in left, top, right, bottom order, and the plain
 * result comes back as a QRect.
 */
#include "analysiswindow/WindowPlacement.h"

#include "analysisform/WindowPlacement.h"

namespace {

ScreenRect plain(const QRect& r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

ScreenSize plain(QSize s)
{
    return {s.width(), s.height()};
}

} // namespace

QRect analysisWindowPlace(const PlacementRoom& room)
{
    AnalysisWindowRoom plainRoom;
    plainRoom.screen = plain(room.screen);
    plainRoom.owner = plain(room.owner);
    for (const QRect& r : room.keepClear)
        plainRoom.keepClear.push_back(plain(r));
    plainRoom.frame = {room.frame.left(), room.frame.top(), room.frame.right(), room.frame.bottom()};
    plainRoom.preferred = plain(room.preferred);
    plainRoom.smallest = plain(room.smallest);
    const ScreenRect place = analysisWindowPlace(plainRoom);
    return QRect(place.left, place.top, place.width, place.height);
}
