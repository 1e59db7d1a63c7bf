"""A simulated servo bus for the tests, the example and the benchmark. It is not installed."""

from .client import SimulatedBus

__all__ = ["SimulatedBus"]
