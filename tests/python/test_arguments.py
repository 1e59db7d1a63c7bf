import random
from types import SimpleNamespace

import pytest
import rotabus
from models import MODELS, MX, XL330
from models.plain import OUT_OF_RANGE

NO_INTEGER = "'str' object cannot be interpreted as an integer"


class Index:
    """An integer whose conversion first runs `action`."""

    def __init__(self, value, action):
        self.value, self.action = value, action

    def __index__(self):
        self.action()
        return self.value


@pytest.mark.parametrize(
    "call, text",
    [
        ("ping()", "missing 1 required positional argument: 'id'"),
        ("write_led()", "missing 2 required positional arguments: 'id' and 'value'"),
        ("read_raw_data()", "missing 3 required positional arguments: 'id', 'addr', and 'length'"),
        ("read_raw_data(addr=1)", "missing 2 required positional arguments: 'id' and 'length'"),
        ("ping(1, 2, x=3)", "takes 1 positional arguments but 2 were given"),
        ("factory_reset(1, 2, 3, 4)", "takes from 1 to 3 positional arguments but 4 were given"),
        ("ping(ids=1)", "got an unexpected keyword argument 'ids'"),
        ("write_led('1', id=1)", "got multiple values for argument 'id'"),
    ],
)
def test_wrong_number_or_name_of_arguments(connect, call, text):
    with pytest.raises(TypeError) as raised:
        eval(f"mx.{call}", {"mx": connect(MX)})
    assert str(raised.value) == f"MxPyController.{call.split('(')[0]}() {text}"


@pytest.mark.parametrize(
    "call, exception, text",
    [
        ("ping('1')", TypeError, f"argument 'id': {NO_INTEGER}"),
        ("ping(256)", OverflowError, OUT_OF_RANGE),
        ("ping(2**64)", OverflowError, "Python int too large to convert to C long"),
        ("write_moving_threshold(1, 2**32)", OverflowError, OUT_OF_RANGE),
        ("write_moving_threshold(1, -1)", OverflowError, "can't convert negative int to unsigned"),
        (
            "write_goal_position(1, '1')",
            TypeError,
            "argument 'value': must be real number, not str",
        ),
        (
            "write_torque_enable(1, 1)",
            TypeError,
            "argument 'value': 'int' object is not an instance of 'bool'",
        ),
        (
            "factory_reset(1, None)",
            TypeError,
            "argument 'conserve_id_only': 'None' is not an instance of 'bool'",
        ),
        (
            "sync_read_led((1,))",
            TypeError,
            "argument 'ids': 'tuple' object is not an instance of 'list'",
        ),
        (
            "write_raw_data(1, 2, b'')",
            TypeError,
            "argument 'data': 'bytes' object is not an instance of 'list'",
        ),
        # An element's error names no argument.
        ("sync_read_led([1, '2'])", TypeError, NO_INTEGER),
        (
            "sync_write_raw_data([1], 2, [{3}])",
            TypeError,
            "'set' object is not an instance of 'Sequence'",
        ),
        ("sync_write_raw_data([1], 2, [''])", TypeError, "a str is not a sequence of bytes"),
        ("sync_write_raw_data([1], 2, [[256]])", OverflowError, OUT_OF_RANGE),
        # Parameter order, then the elements, then the register's own conversion.
        ("write_led(value='1', id=256)", OverflowError, OUT_OF_RANGE),
        ("sync_read_raw_data([256], '1', 256)", TypeError, f"argument 'addr': {NO_INTEGER}"),
        (
            "sync_write_led([256], None)",
            TypeError,
            "argument 'values': 'None' is not an instance of 'list'",
        ),
        ("sync_write_led([256], ['1'])", OverflowError, OUT_OF_RANGE),
        (
            "sync_write_goal_position([1], [float('nan'), '1'])",
            TypeError,
            "must be real number, not str",
        ),
    ],
)
def test_bad_argument_sends_nothing(bus, connect, call, exception, text):
    controller = connect(XL330)
    with pytest.raises(exception) as raised:
        eval(f"xl330.{call}", {"xl330": controller})
    assert str(raised.value) == text
    assert bus.received() == b""
    assert controller.ping(1)


def test_keywords_subclasses_and_integer_like_objects_are_taken(bus, connect):
    class Reversed(list):
        def __iter__(self):
            return reversed(self)

    controller = connect(MX)
    controller.sync_write_led(values=[True, Index(7, list)], ids=Reversed([1, 2]))
    assert bus.received().hex() == "fffffe088319010201010751"
    # Plain numbers first, then one that runs code: each is taken once, in order.
    controller.sync_write_led(ids=[1, Index(2, list)], values=[True, Index(7, list)])
    assert bus.received().hex() == "fffffe088319010101020751"


def test_numpy_bools_are_bools_but_numpy_integers_are_not(connect):
    numpy = pytest.importorskip("numpy")
    controller = connect(XL330)
    controller.sync_write_torque_enable([1, 2], list(numpy.array([True, False])))
    assert controller.sync_read_torque_enable([1, 2]) == [True, False]
    for impostor in numpy.uint8(1), type("bool", (), {})():
        with pytest.raises(TypeError, match="is not an instance of 'bool'"):
            controller.write_torque_enable(1, impostor)
    truthless = type("bool_", (), {"__module__": "numpy"})()
    with pytest.raises(
        TypeError,
        match="^argument 'value': object of type 'bool_' does not define a '__bool__' conversion$",
    ):
        controller.write_torque_enable(1, truthless)


def test_only_a_plain_type_error_gets_the_arguments_name(connect):
    def failing(error):
        def action():
            raise error from KeyError()

        return Index(1, action)

    controller = connect(MX)
    with pytest.raises(TypeError, match="^argument 'id': no$") as raised:
        controller.ping(failing(TypeError("no")))
    assert isinstance(raised.value.__cause__, KeyError)

    for error in ValueError(), type("Special", (TypeError,), {})():
        with pytest.raises(type(error)) as raised:
            controller.ping(failing(error))
        assert raised.value is error


def test_conversion_may_empty_the_list_or_call_the_controller(connect):
    controller = connect(MX)
    ids = []
    ids += [Index(2, ids.clear), Index(3, list), 1]
    controller.write_led(2, Index(9, lambda: controller.write_led(2, 8)))
    assert controller.sync_read_led(ids) == [9]


@pytest.mark.parametrize("model", MODELS, ids=str)
def test_junk_to_any_method_raises_an_ordinary_exception_at_worst(connect, model):
    class Unspeakable:
        def __getattr__(self, name):
            raise ValueError(name)

        def __float__(self):
            raise TypeError(self)

        def __str__(self):
            raise ValueError

    endless = []
    endless.append(endless)
    fields = SimpleNamespace(top=1, middle=[], bottom=None, motor_a=1e308, motor_b=10**400)
    junk = [1, -1, 10**400, 1e308, float("nan"), None, "\udc80", b"\1", Unspeakable(), fields]
    junk += [[], [1], [[1]], [None], [10**400], [fields], endless, {1: 1}, rotabus]

    # Nobody is on the line, so even a call that gets through ends at once.
    controller = connect(model, ids=[], timeout=0)
    choose, raised = random.Random(0).choice, set()
    for name in (name for name in dir(controller) if not name.startswith("__")):
        method = getattr(controller, name)
        count = method.__text_signature__.count(",")
        for first in [1, [1]] * 5 + junk:
            args = [first] + [choose(junk) for _ in range(count - 1)]
            try:
                method(*args)
            except Exception as error:
                raised.add(type(error))
    # ValueError is Unspeakable's own, and AttributeError is for a composite's missing field.
    assert raised - {ValueError, AttributeError} == {TypeError, OverflowError, RuntimeError}
