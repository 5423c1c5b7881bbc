#pragma once
// What a handler is told raised its event: any control of the window, or the window itself.
// The handlers take it and, like the window's own, ignore it.
class TObject {
public:
    virtual ~TObject() = default;
};
