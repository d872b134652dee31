"""Drives the emulated board from outside, as a user would: keys, pointer, screen, sticks, log and variable store."""

from .board import Board, BoardTest, Crash
from .paths import BUILD, FIRMWARE, ROOT
from .stick import Stick
from .user import User
from .variables import GLOBAL, SETUP

__all__ = ["BUILD", "FIRMWARE", "GLOBAL", "ROOT", "SETUP", "Board", "BoardTest", "Crash", "Stick", "User"]
