#pragma once

#include <QString>

// Configuration files: the settings part of the parameter image as
// upper-case hexadecimal text, 20 bytes a line. Neither function talks to the
// device; the caller writes a loaded image or only shows it.

// Whether the image holds what the device now connected told in every block that counts
// of its whole read (offline: always): a file saved otherwise would carry another device's
// values, or those of an image no read filled, as this device's configuration.
bool configurationTold();
// Why a configuration is not saved while it is not told.
QString untoldConfigurationText();

// Writes the active layout's image to lastSavedConfigFile. False when the file
// could not be written (the previous file, if any, is then left as it was), or
// when the image is not told (configurationTold; nothing is written, and *untold is
// set where given). A block some firmware lacks that this device did not tell goes
// into the file as zeros.
bool saveConfigurationFile(bool* untold = nullptr);

// Reads lastLoadedConfigFile into the image after checking that it is a
// complete, undamaged file of exactly the current model's size. False, with
// the image unchanged, when it is not (said in a box) or when the operator
// cancels (no box; *cancelled is then set, where given).
bool loadConfigurationFile(bool* cancelled = nullptr);

// The file size in characters that the current layout and model expect (0:
// no configuration file is defined for them).
int expectedConfigurationFileSize();
