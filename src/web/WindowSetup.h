// What the page's windows share: a window of the design on the page (its
// caption bar and close box where it has them, its client area at design
// size), scaled to the viewport, centred when it first shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "web/Application.h"
#include "ui/Layout.h"

namespace forms {

enum class WindowKind {
    Main,  // the page itself: no caption bar
    Dialog,  // a caption bar with a close box, over the page
};

class TWindow {
public:
    TWindow(const ui::WindowDesign& design, WindowKind kind);
    ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    val Root() const { return root_; }
    val Client() const { return client_; }
    void SetCaption(const std::string& caption);

    // Shows the window: centred in the viewport the first time, or when
    // centre says so; where it was left after that.
    void Show(bool centre = false);
    void Hide();
    // Shows it no more and takes it off the page.
    void Close();
    bool Shown() const { return shown_; }
    double Scale() const { return scale_; }

    // A listener that ends with the window.
    int Listen(val target, const std::string& type, Handler handler, bool capture = false);

    // The close box was pressed.
    std::function<void()> OnClose;

private:
    void Rescale();
    void Place(double left, double top);
    void StartMove(val event);

    ui::WindowDesign design_;
    WindowKind kind_;
    val root_, frame_, caption_, title_, client_;
    std::vector<int> listeners_;
    bool shown_ = false, placed_ = false;
    double scale_ = 1, left_ = 0, top_ = 0;
    int moveId_ = -1, moveEndId_ = -1;
};

// The viewport's size in CSS pixels.
double ViewportWidth();
double ViewportHeight();

}  // namespace forms
