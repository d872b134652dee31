"""Compilers from readable string and form sources to HII packages."""
