#!/usr/bin/env python3
"""The program's windows as a screen reader meets them on the accessibility
bus (AT-SPI): every stage, the calculator and the variant dialog have a title
for each window, a name for each control, a label for each field and no two
fields of one name; a wrong answer checked and a calculation done reach the
bus as a change of the focused control's description carrying the verdict or
the value; the end of the work is said, Tab leaves the summary for «Сдать
работу…»; the outcomes say which belong to the event; the guide is a text
read line by line from its caret."""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

CONTROLS = {
    Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX,
    Atspi.Role.RADIO_BUTTON, Atspi.Role.TEXT, Atspi.Role.ENTRY,
    Atspi.Role.PASSWORD_TEXT, Atspi.Role.COMBO_BOX, Atspi.Role.LIST,
    Atspi.Role.LIST_BOX, Atspi.Role.TABLE, Atspi.Role.TREE,
    Atspi.Role.TREE_TABLE, Atspi.Role.SPIN_BUTTON, Atspi.Role.SLIDER,
    Atspi.Role.PAGE_TAB_LIST,
}
FIELDS = {Atspi.Role.TEXT, Atspi.Role.ENTRY}
WINDOWS = {Atspi.Role.FRAME, Atspi.Role.DIALOG, Atspi.Role.WINDOW}
# The controls a student fills in or chooses in: each says what it asks.
LABELLED = FIELDS | {Atspi.Role.COMBO_BOX, Atspi.Role.SPIN_BUTTON}

TAB = 0xFF09  # the keysym of Tab
SHIFT = 1  # X's mask of the Shift key

failures = []
heard = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def pump(seconds, until=None):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        if until and until():
            return True
        time.sleep(0.02)
    return bool(until and until())


class Program:
    def __init__(self, path):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, env=env, text=True)
        self.expect("started")

    def expect(self, what):
        line = self.proc.stdout.readline().strip()
        if line != "ok " + what:
            raise RuntimeError("the program answered %r to %r" % (line, what))

    def command(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        self.expect(line)
        # What the program changed reaches the bus.
        pump(0.5)

    def application(self):
        def find():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            return None
        end = time.time() + 20
        while time.time() < end:
            app = find()
            if app is not None and app.get_child_count() > 0:
                return app
            pump(0.2)
        raise RuntimeError("the program never appeared on the accessibility bus")


def states(obj):
    return obj.get_state_set()


def shown(obj):
    s = states(obj)
    return s.contains(Atspi.StateType.SHOWING) and s.contains(Atspi.StateType.VISIBLE)


def walk(obj, depth=0):
    """The objects under `obj` that are on screen."""
    if obj is None or depth > 40:
        return
    try:
        count = obj.get_child_count()
    except GLib.Error:
        return
    for i in range(count):
        child = obj.get_child_at_index(i)
        if child is None or not shown(child):
            continue
        yield child
        # A table's or a list's cells are the table's own.
        if child.get_role() not in (Atspi.Role.TABLE, Atspi.Role.LIST, Atspi.Role.TREE,
                                    Atspi.Role.TREE_TABLE, Atspi.Role.LIST_BOX):
            yield from walk(child, depth + 1)


def check_windows(app, where):
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is None or not shown(window):
            continue
        title = window.get_name()
        if window.get_role() in WINDOWS and not title.strip():
            fail("%s: a window without a title" % where)
        names = {}
        controls = 0
        for obj in walk(window):
            role = obj.get_role()
            if role not in CONTROLS:
                continue
            controls += 1
            name = obj.get_name().strip()
            if not name:
                fail("%s, %s: a %s without a name" % (where, title, obj.get_role_name()))
            if role in FIELDS and name:
                if name in names:
                    fail("%s, %s: two fields named %r" % (where, title, name))
                names[name] = obj
            if role in LABELLED and name and not labelled(obj):
                fail("%s, %s: the %s %r has no label, only its value for a name"
                     % (where, title, obj.get_role_name(), name))
        if controls < 1:
            fail("%s, %s: only %d controls on the bus" % (where, title, controls))
        print("%s, %s: %d controls named" % (where, title, controls), flush=True)


def labelled_by(obj):
    """The names of the labels that `obj` is labelled by."""
    names = []
    for relation in obj.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relation.get_n_targets()):
                target = relation.get_target(i)
                if target is not None and target.get_name().strip():
                    names.append(target.get_name())
    return names


def labelled(obj):
    """Whether `obj` has a label: a label it is labelled by, or a name of its
    own that is not what it holds. A combo box is named by its choice on this
    bus, so only a label says what it asks."""
    if labelled_by(obj):
        return True
    if obj.get_role() == Atspi.Role.COMBO_BOX:
        return False
    name = obj.get_name().strip()
    value = ""
    if "Text" in obj.get_interfaces():
        value = obj.get_text(0, obj.get_character_count()).strip()
    return bool(name) and name != value


def text_line(obj, offset):
    """The line of a text at `offset`, as a reader asks for it: (text,
    start, end)."""
    try:
        r = obj.get_string_at_offset(offset, Atspi.TextGranularity.LINE)
    except GLib.Error:
        # Qt's side of the bus answers the older form of the question only.
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            r = obj.get_text_at_offset(offset, Atspi.TextBoundaryType.LINE_START)
    return r.content, r.start_offset, r.end_offset


def check_guide(guide):
    """The guide read as a document: a text with a caret, line by line as
    its lines stand on screen."""
    s = states(guide)
    if not s.contains(Atspi.StateType.FOCUSABLE):
        fail("the guide's text takes no focus, so no caret")
    if s.contains(Atspi.StateType.EDITABLE):
        fail("the guide's text is said to be editable")
    if "Text" not in guide.get_interfaces():
        fail("the guide has no Text interface: %r" % guide.get_interfaces())
        return
    count = guide.get_character_count()
    if count < 500:
        fail("the guide's text holds %d characters" % count)
        return
    lines = []
    at = 0
    while at < count and len(lines) < 40:
        text, start, end = text_line(guide, at)
        if start > at or end < start:
            fail("the line at %d runs from %d to %d" % (at, start, end))
            return
        if text.rstrip("\n") != guide.get_text(start, end).rstrip("\n"):
            fail("the line at %d is not the text there: %r" % (at, text))
        lines.append((text.rstrip("\n"), start, end))
        at = max(end, at + 1)
    if not lines[0][0].strip():
        fail("the guide's first line is empty")
    # A paragraph the page wraps is read as its lines: some line begins
    # where the one before it ended, with no line break between.
    if not any(b[1] == a[2] for a, b in zip(lines, lines[1:])):
        fail("the guide is read by paragraphs, not by its lines: %r" % [l[0] for l in lines[:6]])
    # The caret a reader moves is the text's own.
    if not focus(guide):
        fail("the guide's text does not take the focus")
    second = lines[2]
    guide.set_caret_offset(second[1])
    pump(0.3)
    if guide.get_caret_offset() != second[1]:
        fail("the guide's caret is at %d, not at %d where it was put"
             % (guide.get_caret_offset(), second[1]))
    elif text_line(guide, guide.get_caret_offset())[0].rstrip("\n") != second[0]:
        fail("the line at the guide's caret is not the line there")
    print("the guide: %d characters, read by line: %r" % (count, lines[0][0]), flush=True)


def focused_in(app):
    """The object that has the focus, in the windows on screen."""
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is None or not shown(window):
            continue
        for obj in walk(window):
            if states(obj).contains(Atspi.StateType.FOCUSED):
                return obj
    return None


def press_tab(shift=False):
    if shift:
        Atspi.generate_keyboard_event(SHIFT, None, Atspi.KeySynthType.LOCKMODIFIERS)
    try:
        if not Atspi.generate_keyboard_event(TAB, None, Atspi.KeySynthType.SYM):
            fail("the bus did not press Tab")
    finally:
        if shift:
            Atspi.generate_keyboard_event(SHIFT, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


def find(app, role, name_start, window_title=None):
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is None or not shown(window):
            continue
        if window_title and not window.get_name().startswith(window_title):
            continue
        for obj in walk(window):
            if obj.get_role() == role and obj.get_name().startswith(name_start):
                return obj
    return None


def focus(obj):
    obj.grab_focus()
    return pump(3, lambda: states(obj).contains(Atspi.StateType.FOCUSED))


def on_event(event):
    # Qt sends the object itself with the change; a screen reader reads the
    # new description from it, as this does.
    source = event.source
    if source is None:
        return
    if event.type.startswith("object:state-changed:showing"):
        # What Orca says for certain: a notification coming into view, its
        # name being what is said.
        if event.detail1 and source.get_role() == Atspi.Role.NOTIFICATION:
            heard.append(("notification", "", source.get_name()))
        return
    heard.append((event.type, source.get_name(), source.get_description() or ""))


def said_after(action, text, seconds=5):
    """Runs `action` and waits for a description change and a notification
    that hold `text`."""
    heard.clear()
    action()

    def said(kind_start):
        return any(kind.startswith(kind_start) and text in data for kind, _, data in heard)

    return pump(seconds, lambda: said("object:property-change:accessible-description")
                and said("notification"))


def let_the_bus_type():
    """The accessibility registry, which types the keys asked of it, starts
    from the session bus: it is given this X display to type on."""
    wanted = {k: os.environ[k] for k in ("DISPLAY", "XAUTHORITY") if k in os.environ}
    if not wanted:
        return
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (wanted,)), None,
                  Gio.DBusCallFlags.NONE, -1, None)


def main():
    let_the_bus_type()
    Atspi.init()
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:property-change:accessible-description")
    listener.register("object:state-changed:focused")
    listener.register("object:state-changed:showing")
    program = Program(sys.argv[1])
    try:
        app = program.application()
        pump(1)
        # Every stage and the summary after them.
        for stage in range(8):
            program.command("stage %d" % stage)
            check_windows(app, "stage %d" % stage)
        # The menu bar on the bus, with the guide and About under its help menu.
        bar = find(app, Atspi.Role.MENU_BAR, "")
        if bar is None:
            fail("no menu bar on the bus")
        else:
            menus = [bar.get_child_at_index(i).get_name() for i in range(bar.get_child_count())]
            for wanted in ("Работа", "Этап", "Вид", "Справка"):
                if wanted not in menus:
                    fail("the menu bar has no %r: %r" % (wanted, menus))
            help_menu = bar.get_child_at_index(menus.index("Справка")) if "Справка" in menus else None
            # The entries stand under the menu's popup, shown or not.
            entries = []
            def names_under(obj, depth=0):
                if obj is None or depth > 4:
                    return
                for i in range(obj.get_child_count()):
                    child = obj.get_child_at_index(i)
                    if child is not None:
                        entries.append(child.get_name())
                        names_under(child, depth + 1)
            names_under(help_menu)
            for wanted in ("Руководство", "О программе"):
                if not any(e.startswith(wanted) for e in entries):
                    fail("the help menu has no %r: %r" % (wanted, entries))
        program.command("manual")
        pump(1)
        check_windows(app, "the guide")
        # The guide is a text on the bus under its own name, not a label
        # read in one breath.
        guide = find(app, Atspi.Role.TEXT, "Руководство", "Руководство")
        if guide is None:
            as_label = find(app, Atspi.Role.LABEL, "", "Руководство")
            fail("the guide's text is not a text on the bus%s"
                 % (", but a label" if as_label is not None else ""))
        else:
            check_guide(guide)
        if find(app, Atspi.Role.TEXT, "", "Руководство") is None and not any(
                app.get_child_at_index(i) is not None and
                app.get_child_at_index(i).get_name().startswith("Руководство")
                for i in range(app.get_child_count())):
            fail("the guide's window is not on the bus")
        program.command("close")
        program.command("calculator")
        check_windows(app, "the calculator")
        program.command("choose")
        pump(1)
        check_windows(app, "the variant dialog")
        # A name typed assigns its variant: the list shows it, and the reader
        # stays in the field.
        student = find(app, Atspi.Role.TEXT, "Имя студента", "Выбор варианта")
        if student is None:
            fail("the student field is not on the bus")
        else:
            focus(student)
            pump(0.5)
            heard.clear()
            for typed in ("И", "Иванов", "Иванов И. И."):
                student.set_text_contents(typed)
                pump(0.5)
            moved = [(kind, name) for kind, name, data in heard
                     if kind.startswith("object:state-changed:focused") and name != student.get_name()]
            if moved:
                fail("typing a student name moved the reader: %r" % moved)
        program.command("close")
        program.command("about")
        pump(1)
        check_windows(app, "the About box")
        program.command("close")
        program.command("stage 2")
        program.command("question")
        pump(1)
        check_windows(app, "the probability question")
        program.command("close")
        # The end of the work is said as it comes.
        if not said_after(lambda: program.command("finish"), "Работа выполнена"):
            fail("the end of the work was not said; heard %r" % heard)
        check_windows(app, "the summary")
        # The summary's table and "Сдать работу…" after it are on the bus.
        if find(app, Atspi.Role.TABLE, "Итоги заданий") is None:
            fail("the summary's table is not on the bus")
        if find(app, Atspi.Role.PUSH_BUTTON, "Сдать работу") is None:
            fail("«Сдать работу…» is not on the bus with the summary")
        # Tab leaves the summary's table, and «Сдать работу…» is a few
        # presses on.
        table = find(app, Atspi.Role.TABLE, "Итоги заданий")
        if table is not None:
            # The bus focuses a table's cells, not the table: the program
            # puts the focus there, as a click would.
            program.command("focus SummaryTable")
            if not pump(3, lambda: states(table).contains(Atspi.StateType.FOCUSED)):
                fail("the summary's table does not take the focus")
            else:
                press_tab()
                if not pump(3, lambda: not states(table).contains(Atspi.StateType.FOCUSED)):
                    fail("Tab does not leave the summary's table")
                forward = focused_in(app)
                walked = []
                for _ in range(4):
                    now = focused_in(app)
                    walked.append(now.get_name() if now is not None else None)
                    if now is not None and now.get_role() == Atspi.Role.PUSH_BUTTON and \
                            now.get_name().startswith("Сдать работу"):
                        break
                    before = now
                    press_tab()
                    pump(3, lambda: focused_in(app) is not None and focused_in(app) != before)
                else:
                    fail("«Сдать работу…» is not reached by Tab from the summary: %r" % walked)
                # And Shift+Tab leaves it the other way.
                program.command("focus SummaryTable")
                pump(3, lambda: states(table).contains(Atspi.StateType.FOCUSED))
                press_tab(shift=True)
                if not pump(3, lambda: not states(table).contains(Atspi.StateType.FOCUSED)):
                    fail("Shift+Tab does not leave the summary's table")
                else:
                    back = focused_in(app)
                    said = lambda o: (o.get_role_name(), o.get_name()) if o is not None else None
                    if back is None or said(back) == said(forward):
                        fail("Shift+Tab went where Tab goes from the summary's table: %r"
                             % (said(back),))
        program.proc.stdin.write("quit\n")
        program.proc.stdin.flush()
        program.proc.wait(timeout=20)

        # A fresh start: a wrong answer on the first stage, checked with the
        # check button while the field has the focus.
        program = Program(sys.argv[1])
        app = program.application()
        pump(1)
        field = find(app, Atspi.Role.TEXT, "Вычислите вероятность")
        button = find(app, Atspi.Role.PUSH_BUTTON, "Проверить")
        if field is None or button is None:
            fail("the answer field or the check button is not on the bus")
        else:
            if not focus(field):
                fail("the answer field does not take the focus")
            field.set_text_contents("7")
            pump(0.5)
            press = lambda: button.do_action(0)
            for attempt in (1, 2):
                if not said_after(press, "неправильный ответ"):
                    fail("attempt %d: no description change and notification carried the "
                         "verdict; heard %r"
                         % (attempt, heard))
                elif not any(name == field.get_name() for kind, name, data in heard
                             if "неправильный ответ" in data):
                    fail("the verdict was said on another control than the focused field: %r"
                         % heard)
        # The outcomes of the experiment: each cell says whether it belongs
        # to the event marked.
        program.command("outcomes")
        pump(1)
        grid = find(app, Atspi.Role.TABLE, "Исходы опыта")
        if grid is None:
            fail("the outcomes' grid is not on the bus")
        else:
            names = []
            for i in range(min(grid.get_child_count(), 80)):
                cell = grid.get_child_at_index(i)
                if cell is not None and cell.get_role() == Atspi.Role.TABLE_CELL:
                    names.append(cell.get_name())
            ins = [n for n in names if n.endswith(": входит в B")]
            outs = [n for n in names if n.endswith(": не входит в B")]
            if not ins or not outs or len(ins) + len(outs) != len(names):
                fail("the outcomes do not say which belong to B: %r" % names[:8])
        program.command("close")
        # The calculator's value.
        program.command("calculator")
        expression = find(app, Atspi.Role.TEXT, "Выражение")
        equals = find(app, Atspi.Role.PUSH_BUTTON, "равно")
        if expression is None or equals is None:
            fail("the calculator's expression or its equals button is not on the bus")
        else:
            focus(expression)
            expression.set_text_contents("1/2+1/4")
            pump(0.3)
            if not said_after(lambda: equals.do_action(0), "3/4 = 0.75"):
                fail("the calculator's value was not said; heard %r" % heard)
            value = find(app, Atspi.Role.TEXT, "Значение")
            if value is None or not states(value).contains(Atspi.StateType.FOCUSABLE):
                fail("the calculator's value is no field a reader can reach")
        program.proc.stdin.write("quit\n")
        program.proc.stdin.flush()
        program.proc.wait(timeout=20)
    finally:
        if program.proc.poll() is None:
            program.proc.kill()
    if failures:
        print("%d problem(s)" % len(failures))
        return 1
    print("the accessibility bus hears every window, control and verdict")
    return 0


if __name__ == "__main__":
    sys.exit(main())
