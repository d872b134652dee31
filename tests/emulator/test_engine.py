"""The setup engine against forms and HII services that were not written here."""

import re

from harness import BoardTest

PLATFORM_SETUP = "93039971-8545-4B04-B45E-32EB8326040E"
DRIVER_HEALTH = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"


class StockForms(BoardTest):
    def test_every_form_set_is_parsed_or_skipped_and_survives_a_run(self):
        self.board.add_driver("stock_forms")
        self.board.power_on()
        self.board.wait_for_log("test driver: EFI_SUCCESS")

        form_sets = re.findall(r"form set (\S+) class (\S+): (\w+), (\w+)", self.board.log())
        self.assertGreaterEqual(len(form_sets), 10)
        for guid, form_set_class, validated, parsed in form_sets:
            listed = form_set_class in (PLATFORM_SETUP, DRIVER_HEALTH) and guid != DRIVER_HEALTH
            self.assertEqual((validated, parsed), ("EFI_SUCCESS", "EFI_SUCCESS" if listed else "EFI_ABORTED"), guid)

        stores = re.findall(r"store (.+): (\w+)", self.board.log())
        self.assertGreaterEqual(len(stores), 5)
        # The driver of this one answers every request that way on a new board.
        self.assertEqual([store for store in stores if store[1] != "EFI_SUCCESS"], [("MainFormState", "EFI_NOT_FOUND")])
