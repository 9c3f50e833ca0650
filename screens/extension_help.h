// Alt-H: the page of the keys added beyond the F1 help, in every mode.
#pragma once

void show_extension_help();
