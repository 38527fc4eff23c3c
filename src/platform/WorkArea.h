#pragma once
// The part of the screen not covered by panels and taskbars.
namespace kelvaro {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class WorkArea {
public:
    virtual ~WorkArea() = default;
    virtual ScreenRect workArea() const = 0;  // asked afresh at every use
};

}  // namespace kelvaro
