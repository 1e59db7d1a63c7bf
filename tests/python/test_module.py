"""Importing the module, its class objects, and the logging bridge."""

import logging
import sys
import weakref

import binding_probe
import pytest
import rotabus
from models import MODELS, MX


def test_module_holds_the_classes_in_order_and_nothing_else():
    names = [model.class_name for model in MODELS]
    assert rotabus.__all__ == names
    assert [name for name in vars(rotabus) if not name.startswith("__")] == names
    assert rotabus.__doc__ == ""


@pytest.mark.parametrize("model", MODELS, ids=str)
def test_class_is_closed_and_its_instances_are_bare(connect, model):
    controller = connect(model)
    cls = type(controller)
    assert (cls.__module__, cls.__qualname__) == ("builtins", model.class_name)
    assert cls.__text_signature__ == "(serial_port, baudrate, timeout)"
    assert not hasattr(controller, "__dict__")
    with pytest.raises(TypeError, match="not an acceptable base type"):
        type("Sub", (cls,), {})
    with pytest.raises(TypeError):
        weakref.ref(controller)


@pytest.mark.parametrize(
    "receiver, name", [(5, "'int' object"), (None, "'None'")], ids=["int", "None"]
)
def test_method_checks_its_receiver(connect, receiver, name):
    with pytest.raises(TypeError, match=f"^{name} is not an instance of 'MxPyController'$"):
        binding_probe.call_on(connect(MX).ping, receiver, 1)


def test_instance_made_without_the_constructor_is_refused(run_python):
    assert "is not an instance" in run_python("""
        from rotabus import MxPyController
        MxPyController.__new__ = lambda cls: object.__new__(cls)
        try:
            MxPyController().ping(1)
        except TypeError as error:
            print(error)
    """)


def test_second_import_fails_and_harms_nothing(monkeypatch, connect):
    monkeypatch.delitem(sys.modules, "rotabus")
    with pytest.raises(SystemError, match="already installed"):
        __import__("rotabus")
    assert connect(MX).ping(1)


@pytest.mark.parametrize(
    "preparation, expected",
    [
        ("sys.modules['logging'] = None", "SystemError Failed to initialize python logging"),
        ("module.__all__ = ()", "TypeError 'tuple' object is not an instance of 'list'"),
    ],
)
def test_import_fails_before_any_class_is_added(run_python, preparation, expected):
    output = run_python(f"""
        import importlib.util, sys
        spec = importlib.util.find_spec("rotabus")
        module = importlib.util.module_from_spec(spec)
        {preparation}
        try:
            spec.loader.exec_module(module)
        except Exception as error:
            print(hasattr(module, "AxPyController"), type(error).__name__, error)
    """)
    assert output.startswith(f"False {expected}")


def test_class_that_cannot_be_built_says_so(monkeypatch):
    text = "An error occurred while initializing class Broken"
    with pytest.raises(RuntimeError, match=f"^{text}$") as raised:
        binding_probe.add_broken_class()
    assert isinstance(raised.value.__cause__, UnicodeDecodeError)

    reported = []
    monkeypatch.setattr(sys, "unraisablehook", lambda report: reported.append(report.exc_value))
    with pytest.raises(SystemError, match="^failed to create type object for `Broken`$"):
        binding_probe.make_broken_instance()
    assert [str(error) for error in reported] == [text]


def test_bridge_forwards_records_from_debug_up(caplog):
    caplog.set_level(1)
    binding_probe.emit(40, "early", "no bridge yet")
    binding_probe.install_bridge()
    for level in 5, 10, 40:
        binding_probe.emit(level, "rotabus::servo::mx", "100%s")
    assert caplog.record_tuples == [
        ("rotabus.servo.mx", logging.DEBUG, "100%s"),
        ("rotabus.servo.mx", logging.ERROR, "100%s"),
    ]
