#!/usr/bin/python3
"""Reads the running program as a screen reader does, through AT-SPI, while
real X key events from xdotool drive it: the main window's names, roles and
reading order, the progress bar's value, the answer box's new name after an
answer (as the name-changed event tells it), the verdict dialog and the error
box as alerts that carry their texts first, the reference window's rows, and the
sponsor link's press action.

Usage: screen_reader.py PROGRAM LANGUAGE (en or de), on a session bus whose
accessibility bus is enabled, with DISPLAY set; LINK_LOG is where the fake
browser launcher on PATH writes the address it is given, which must lead to
SPONSOR_HOST.

Or: screen_reader.py PROGRAM LOCALE SUMS (ar_EG, fa_IR, he_IL; SUMS rtl or ltr),
a right-to-left language: where the platform reports the controls (the menu
bar from the right, the answer box where the sums put it, OK at the left),
the order they are read in, and answers typed in the language's digits."""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

PROGRAM, LANGUAGE = sys.argv[1], sys.argv[2]
MIRRORED = len(sys.argv) > 3
TEXTS = {} if MIRRORED else {
    "en": dict(locale="en_US.UTF-8", sign="X", question="{} times {} equals", wrong="Wrong, {} x {} is: {}",
               score="Correct answers: {} out of {}", scored="Correct answers: {} out of {}   [{}%]",
               label="Sponsored by Corvalen", picture="Sponsored by Corvalen, picture",
               reference="Reference Table", row="{} x {} = {}", ok="OK",
               error="'5.' is not a valid integer value."),
    "de": dict(locale="de_DE.UTF-8", sign="\u00b7", question="{} mal {} ist gleich",
               wrong="Falsch, {} \u00b7 {} ist: {}",
               score="Richtige Antworten: {} von {}", scored="Richtige Antworten: {} von {}   [{}\u00a0%]",
               label="Gesponsert von Corvalen", picture="Gesponsert von Corvalen, Bild",
               reference="Nachschlagetafel", row="{} \u00b7 {} = {}", ok="OK",
               error="\u201e5.\u201c ist keine Zahl. Tippe nur Ziffern ein."),
}[LANGUAGE]


def fail(message):
    print(f"FAIL ({LANGUAGE}): {message}")
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, what, timeout=30):
    """Waits until condition() gives something true, and gives it."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        try:
            found = condition()
        except Exception:  # an object that went away while being read
            found = None
        if found:
            return found
        time.sleep(0.05)
    fail(f"timed out waiting for {what}")


def type_answer(box, text):
    """Types text into the answer box with real keys, and waits until the box
    holds it before anything else is pressed. The characters the keyboard map
    lacks (the Arabic-Indic and Persian digits) are given keys of their own
    first (map-keys.sh says why)."""
    missing = sorted({f"U{ord(c):04X}" for c in text if ord(c) > 127})
    subprocess.run(["bash", os.path.join(os.path.dirname(os.path.abspath(__file__)), "map-keys.sh"), *missing],
                   check=True)
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
    wait_for(lambda: box.queryText().getText(0, -1) == text, f"the answer box to hold {text!r}", timeout=10)


def children(o):
    return [o.getChildAtIndex(i) for i in range(o.childCount)]


def application():
    return next((a for a in children(pyatspi.Registry.getDesktop(0)) if a is not None and a.name == "Tablorin"), None)


def window(role, name):
    app = application()
    return app and next((w for w in children(app) if w.getRole() == role and w.name == name), None)


def reading(o):
    """What a screen reader reads in o, in order: every object that has no
    children, as (role, name); frames and panels only hold them."""
    kids = children(o)
    if not kids:
        return [(o.getRoleName(), o.name)]
    return [item for kid in kids for item in reading(kid)]


def find(o, role):
    if o.getRole() == role:
        return o
    return next((f for f in (find(kid, role) for kid in children(o)) if f is not None), None)


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def value(o):
    v = o.queryValue()
    return v.currentValue, v.maximumValue


def extents(o):
    """Where the platform says o is on the screen: x, y, width, height."""
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


# The digits of the right-to-left languages' schools, as the number they make.
DIGITS = {chr(0x660 + d): str(d) for d in range(10)} | {chr(0x6F0 + d): str(d) for d in range(10)}


def number(shown):
    return int("".join(DIGITS.get(c, c) for c in shown))


# The zero of the digits each language's schools use.
ZERO = {"ar_EG": "\u0660", "fa_IR": "\u06F0", "he_IL": "0"}


def in_digits(n, zero):
    return "".join(chr(ord(zero) + int(d)) for d in str(n))


def mirrored_run(sums_from_the_right):
    main = wait_for(lambda: window(pyatspi.ROLE_FRAME, "Tablorin"), "the main window as a frame named Tablorin")
    client = wait_for(lambda: next(c for c in children(main) if c.getRole() != pyatspi.ROLE_MENU_BAR),
                      "the main window's controls")
    box = wait_for(lambda: find(client, pyatspi.ROLE_TEXT), "the answer box")
    wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), "the focus in the answer box")
    frame_x, _, frame_width, _ = extents(main)

    # The menu bar starts at the right: its first title right of the last,
    # and at the window's right end.
    bar = find(main, pyatspi.ROLE_MENU_BAR)
    titles = [extents(t) for t in children(bar)]
    if not (titles[0][0] > titles[-1][0] and titles[0][0] + titles[0][2] > frame_x + frame_width * 3 // 4):
        fail(f"the menu titles stand at {titles} in a window at {frame_x}, {frame_width} wide")

    # Read in the order the child reads: the sum, left factor first, then the
    # score, the bar, the link and the picture.
    read = reading(client)
    roles = [r for r, _ in read]
    expected = ["label", "label", "label", "label", "text", "label", "progress bar", "link", "link"]
    if roles != expected:
        fail(f"main window reads {read}, roles not {expected}")
    panels = [o for o in children(client) if o.getRole() == pyatspi.ROLE_LABEL][:4]
    left_x, box_x = extents(panels[0])[0], extents(box)[0]
    if (box_x < left_x) != sums_from_the_right:
        fail(f"the answer box at {box_x}, the left factor at {left_x}: the sums run "
             f"{'from the right' if sums_from_the_right else 'from the left'}")
    # Both factors in the language's digits.
    zero = ZERO[LANGUAGE]
    left, right = read[0][1], read[2][1]
    if not all(zero <= c <= chr(ord(zero) + 9) for c in left + right):
        fail(f"the factors read {left!r} and {right!r}, not in the digits from {zero!r}")

    # The right answer typed in the language's digits, as its keyboard types
    # them: the verdict, its OK at the left.
    product = number(left) * number(right)
    type_answer(box, in_digits(product, zero))
    key("Return")
    verdict = wait_for(lambda: window(pyatspi.ROLE_ALERT, "Tablorin"), "the verdict as an alert")
    button = find(verdict, pyatspi.ROLE_PUSH_BUTTON)
    vx, _, vwidth, _ = extents(verdict)
    bx, _, bwidth, _ = extents(button)
    if bx + bwidth // 2 >= vx + vwidth // 2:
        fail(f"OK at {bx}, {bwidth} wide, in a verdict at {vx}, {vwidth} wide: not at the left")
    right_said = reading(verdict)[0][1]
    key("Return")
    wait_for(lambda: window(pyatspi.ROLE_ALERT, "Tablorin") is None, "the verdict to close")

    # A wrong one in the other script's digits (accepted in every language),
    # then one in ASCII: the same kind of verdict, naming the product in the
    # language's digits.
    other = "\u0660" if zero == "\u06F0" else "\u06F0"
    said = []
    for typed in (lambda n: in_digits(n, other), str):
        read = reading(client)
        left, right = read[0][1], read[2][1]
        product = number(left) * number(right)
        type_answer(box, typed(product + 1))
        key("Return")
        verdict = wait_for(lambda: window(pyatspi.ROLE_ALERT, "Tablorin"), "the verdict as an alert")
        said.append(reading(verdict)[0][1])
        if in_digits(product, zero) not in said[-1]:
            fail(f"the verdict on a wrong answer reads {said[-1]!r}, without {in_digits(product, zero)}")
        key("Return")
        wait_for(lambda: window(pyatspi.ROLE_ALERT, "Tablorin") is None, "the verdict to close")
    # Wrong twice: the same words around different sums, not those of the right one.
    def words(text):
        return set(w for w in text.split() if not any(c in DIGITS or c.isdigit() for c in w))
    if words(said[0]) != words(said[1]) or words(said[0]) == words(right_said):
        fail(f"right {right_said!r}, wrong {said}")
    read = reading(client)
    if in_digits(1, zero) not in read[5][1] or in_digits(3, zero) not in read[5][1]:
        fail(f"after one right answer of three the score reads {read[5][1]!r}")
    print(f"ok ({LANGUAGE}): menus from the right, answer box {'left' if box_x < left_x else 'right'} of "
          f"the factors, OK at the left, right {right_said!r}, wrong {said}")


if MIRRORED:
    env = dict(os.environ, LANG=LANGUAGE + ".UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")
    env.pop("QT_QPA_PLATFORM", None)
    proc = subprocess.Popen([PROGRAM], env=env)
    try:
        mirrored_run(sys.argv[3] == "rtl")
    finally:
        proc.kill()
        proc.wait()
    sys.exit(0)

env = dict(os.environ, LANG=TEXTS["locale"], LANGUAGE="", LC_ALL="", LC_MESSAGES="")
env.pop("QT_QPA_PLATFORM", None)
proc = subprocess.Popen([PROGRAM], env=env)
try:
    main = wait_for(lambda: window(pyatspi.ROLE_FRAME, "Tablorin"), "the main window as a frame named Tablorin")
    client = wait_for(lambda: next(c for c in children(main) if c.getRole() != pyatspi.ROLE_MENU_BAR),
                      "the main window's controls")
    box = wait_for(lambda: find(client, pyatspi.ROLE_TEXT), "the answer box")
    wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), "the focus in the answer box")

    # Reading order, names and roles as the screen shows them.
    read = reading(client)
    left, right = read[0][1], read[2][1]
    question = TEXTS["question"].format(left, right)
    expected = [("label", left), ("label", TEXTS["sign"]), ("label", right), ("label", "="), ("text", question),
                ("label", TEXTS["score"].format(0, 0)), ("progress bar", TEXTS["score"].format(0, 0)),
                ("link", TEXTS["label"]), ("link", TEXTS["picture"])]
    if read != expected:
        fail(f"main window reads {read}, not {expected}")
    if not box.getState().contains(pyatspi.STATE_EDITABLE):
        fail("the answer box is not an editable text")
    progress = find(client, pyatspi.ROLE_PROGRESS_BAR)
    if value(progress) != (0, 0):
        fail(f"progress bar value and maximum {value(progress)} before any answer")

    # A wrong answer: the verdict is an alert, read as a message box is: its
    # text first, then the focused OK.
    names = []
    pyatspi.Registry.registerEventListener(
        lambda e: names.append((e.source.getRole(), e.source.name)), "object:property-change:accessible-name")
    product = int(left) * int(right)
    type_answer(box, str(product + 1))
    key("Return")
    verdict = wait_for(lambda: window(pyatspi.ROLE_ALERT, "Tablorin"), "the verdict as an alert named Tablorin")
    said = TEXTS["wrong"].format(left, right, product)
    if reading(verdict) != [("label", said), ("push button", TEXTS["ok"])]:
        fail(f"the verdict reads {reading(verdict)}, not {said!r} then {TEXTS['ok']!r}")
    button = find(verdict, pyatspi.ROLE_PUSH_BUTTON)
    wait_for(lambda: button.getState().contains(pyatspi.STATE_FOCUSED), "the focus on OK")
    key("Return")

    # The next question: the answer box's name changes, and says so.
    renamed = wait_for(lambda: next((n for r, n in names if r == pyatspi.ROLE_TEXT), None),
                       "a name-changed event from the answer box")
    read = reading(client)
    if renamed != box.name or renamed != TEXTS["question"].format(read[0][1], read[2][1]):
        fail(f"the answer box was renamed {renamed!r}; it is {box.name!r}, the panels read {read[:4]}")
    score = TEXTS["scored"].format(0, 1, 0)
    if read[5] != ("label", score) or read[6] != ("progress bar", score) or value(progress) != (0, 1):
        fail(f"after one wrong answer: {read[5:7]}, progress {value(progress)}")

    # Not a number: the error box is an alert that holds its message.
    type_answer(box, "5.")
    key("Return")
    error = wait_for(lambda: window(pyatspi.ROLE_ALERT, "Tablorin"), "the error box as an alert")
    if ("label", TEXTS["error"]) not in reading(error):
        fail(f"the error box reads {reading(error)}")
    key("Return")
    wait_for(lambda: window(pyatspi.ROLE_ALERT, "Tablorin") is None, "the error box to close")

    # The reference window: one line a row, in table order.
    key("shift+F7")
    reference = wait_for(lambda: window(pyatspi.ROLE_FRAME, TEXTS["reference"]), "the reference window")
    rows = wait_for(lambda: reading(reference) if len(reading(reference)) == 12 else None, "twelve rows")
    expected = [("label", TEXTS["row"].format(7, r, 7 * r)) for r in range(1, 13)]
    if rows != expected:
        fail(f"the reference window reads {rows}, not {expected}")
    key("Escape")

    # A screen reader's press on the sponsor link opens the sponsor's page.
    link = find(client, pyatspi.ROLE_LINK)
    action = link.queryAction()
    if action.nActions != 1 or action.getName(0).lower() != "press":
        fail(f"the link's actions are {[action.getName(i) for i in range(action.nActions)]}")
    action.doAction(0)
    log = os.environ["LINK_LOG"]
    opened = wait_for(lambda: os.path.exists(log) and open(log).read().strip(), "the browser launch")
    if not opened.startswith("http://" + os.environ["SPONSOR_HOST"]):
        fail(f"the link opened {opened!r}")
    os.remove(log)
    print(f"ok ({LANGUAGE}): question {question!r}, renamed {renamed!r}, verdict {said!r}, link {opened}")
finally:
    proc.kill()
    proc.wait()
