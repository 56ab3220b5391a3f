/*
 * Builds a window as a root element holding a frame, which holds the client area and, for a
 * dialog, a caption bar above it. Show attaches the root and calls Rescale, which measures the
 * frame, scales it to the viewport and hands over to Place for a position inside the edges. A
 * viewport resize runs Rescale again, and a drag of the caption calls Place directly. The
 * listeners capture the window itself, so the destructor ends them before the object goes.
 */
#include "web/WindowSetup.h"

#include <algorithm>

#include "web/Look.h"

namespace forms {

namespace {

// The margin a window keeps from the viewport's edges.
constexpr double Margin = 8;

std::string Px(double v)
{
    return std::to_string(v) + "px";
}

}  // namespace

double ViewportWidth()
{
    // Leaves out a vertical scrollbar, which window.innerWidth would count.
    return Document()["documentElement"]["clientWidth"].as<double>();
}

double ViewportHeight()
{
    return val::global("window")["innerHeight"].as<double>();
}

TWindow::TWindow(const ui::WindowDesign& design, WindowKind kind)
    : design_(design),
      kind_(kind),
      root_(Element("div", kind == WindowKind::Main ? "main-window" : "window")),
      frame_(Element("div", "window-frame")),
      caption_(val::null()),
      title_(val::null()),
      client_(Element("div", "client"))
{
    root_.set("id", std::string(design.name));
    SetFont(root_, design.font);
    if (kind == WindowKind::Dialog) {
        caption_ = Element("div", "caption");
        title_ = Element("span", "caption-text");
        title_.set("id", std::string(design.name) + "Caption");
        caption_.call<void>("appendChild", title_);
        val closeBox = Element("button", "close-box");
        closeBox.set("type", std::string("button"));
        closeBox.set("tabIndex", -1);
        closeBox.set("textContent", std::string("\xC3\x97"));  // ×
        // The mouse's way, as a title bar's box; the keyboard's is OK (or Esc).
        closeBox.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        caption_.call<void>("appendChild", closeBox);
        frame_.call<void>("appendChild", caption_);
        Listen(closeBox, "click", [this](val) {
            // A copy: closing may take the window, and its OnClose, away.
            const std::function<void()> onClose = OnClose;
            if (onClose)
                onClose();
        });
        // Moved by its caption bar, as a window is.
        Listen(caption_, "pointerdown", [this](val e) { StartMove(e); });
        // Points at the id given to title_, so a later SetCaption also changes the name a screen
        // reader announces.
        root_.call<void>("setAttribute", std::string("aria-labelledby"), std::string(design.name) + "Caption");
        if (design.caption)
            SetCaption(ui::Shown(design.caption));
    }
    if (design.clientWidth > 0) {
        client_["style"].set("width", Px(design.clientWidth));
        client_["style"].set("height", Px(design.clientHeight));
    }
    frame_.call<void>("appendChild", client_);
    root_.call<void>("appendChild", frame_);
    if (kind == WindowKind::Dialog)
        root_["style"].set("display", std::string("none"));
    Listen(val::global("window"), "resize", [this](val) { Rescale(); });
}

TWindow::~TWindow()
{
    for (int id : listeners_)
        Unlisten(id);
    // The two drag listeners are not in listeners_, so a window destroyed in the middle of a drag
    // has to end them here.
    if (moveId_ >= 0)
        Unlisten(moveId_);
    if (moveEndId_ >= 0)
        Unlisten(moveEndId_);
    root_.call<void>("remove");
}

int TWindow::Listen(val target, const std::string& type, Handler handler, bool capture)
{
    // The forms:: is needed: a plain Listen would find this member again and recurse without end.
    const int id = forms::Listen(target, type, std::move(handler), capture);
    listeners_.push_back(id);
    return id;
}

void TWindow::SetCaption(const std::string& caption)
{
    if (!title_.isNull())
        title_.set("textContent", caption);
}

void TWindow::Show(bool centre)
{
    // Attaching and displaying come before Rescale, because an element off the page or hidden
    // measures 0; shown_ must be true by then too, or Rescale returns at once.
    if (!root_["isConnected"].as<bool>())
        Document()["body"].call<void>("appendChild", root_);
    root_["style"].set("display", std::string(""));
    shown_ = true;
    if (centre)
        placed_ = false;
    Rescale();
}

void TWindow::Hide()
{
    // A main window stays visible and just has its flag cleared. The position is kept for the next
    // Show.
    if (kind_ == WindowKind::Dialog)
        root_["style"].set("display", std::string("none"));
    shown_ = false;
}

void TWindow::Close()
{
    Hide();
    root_.call<void>("remove");
}

void TWindow::Rescale()
{
    if (kind_ == WindowKind::Main || !shown_)
        return;
    // The whole window, caption bar included, fits the viewport.
    const double width = frame_["offsetWidth"].as<double>();
    // Offset sizes ignore transforms, so this is the unscaled size on each call and the scales do
    // not compound.
    const double height = frame_["offsetHeight"].as<double>();
    if (width <= 0)
        return;
    const double roomWidth = ViewportWidth() - 2 * Margin, roomHeight = ViewportHeight() - 2 * Margin;
    scale_ = FitScale(width, height, roomWidth, roomHeight);
    // A dialog no larger than the main window would draw it.
    if (const val main = Document().call<val>("getElementById", std::string("ClientArea")); !main.isNull()) {
        const double mainScale =
            main["dataset"]["scale"].isUndefined() ? scale_ : std::stod(main["dataset"]["scale"].as<std::string>());
        // A dialog that could fit at 1.5 over a main window at 1.2 gets 1.2. With no main scale
        // recorded, its own fit stands.
        scale_ = std::min(scale_, mainScale);
    }
    frame_["style"].set("transform", "scale(" + std::to_string(scale_) + ")");
    // A transform leaves the layout size alone, so the root takes the scaled size itself: a 400
    // pixel frame at 0.5 gives a 200 pixel root. Place measures the root, so this must come first.
    root_["style"].set("width", Px(width * scale_));
    root_["style"].set("height", Px(height * scale_));
    if (!placed_) {
        placed_ = true;
        Place((ViewportWidth() - width * scale_) / 2, (ViewportHeight() - height * scale_) / 2);
    } else {
        Place(left_, top_);  // kept inside the viewport
    }
}

void TWindow::Place(double left, double top)
{
    const double width = root_["offsetWidth"].as<double>(), height = root_["offsetHeight"].as<double>();
    // In an 800 pixel viewport a 300 pixel window stops at left 500. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow; a window larger than the
    // viewport sits at 0.
    left_ = std::clamp(left, 0.0, std::max(0.0, ViewportWidth() - width));
    top_ = std::clamp(top, 0.0, std::max(0.0, ViewportHeight() - height));
    root_["style"].set("left", Px(left_));
    root_["style"].set("top", Px(top_));
}

void TWindow::StartMove(val event)
{
    // A press on the close box has another target and is left alone, so it still arrives there as
    // a click.
    const bool onCaption = event["target"].strictlyEquals(caption_) || event["target"].strictlyEquals(title_);
    if (event["button"].as<int>() != 0 || !onCaption)
        return;
    event.call<void>("preventDefault");
    // Moves and the release keep coming to the caption even when the pointer runs off it.
    caption_.call<void>("setPointerCapture", event["pointerId"]);
    const double startX = event["clientX"].as<double>(), startY = event["clientY"].as<double>();
    // Each move is reckoned from these starting values, not from the last position, so being
    // stopped at an edge adds no drift: left 40, pressed at 100 and moved to 130, gives 70.
    const double fromLeft = left_, fromTop = top_;
    moveId_ = forms::Listen(caption_, "pointermove", [=, this](val e) {
        Place(fromLeft + e["clientX"].as<double>() - startX, fromTop + e["clientY"].as<double>() - startY);
    });
    moveEndId_ = forms::Listen(caption_, "pointerup", [this](val) {
        Unlisten(moveId_);
        Unlisten(moveEndId_);
        // Back to -1, so that the destructor does not end the same listeners again.
        moveId_ = moveEndId_ = -1;
    });
}

}  // namespace forms
