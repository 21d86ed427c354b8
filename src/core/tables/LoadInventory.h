// LoadInventory: reads an inventory file into Inventory, one phone per symbol.
#pragma once

#include "base/Person.h"
#include "base/Tables.h"
#include "tables/InputFile.h"
#include "tables/InventoryFormat.h"

#include <string>

namespace tarnwick {

// Reads phoneFile from the folder tables.InventoryDir (the current folder when
// that is empty) and replaces Inventory and NumPhones. "NoMorePhones" ends the
// inventory; "EndOfRow", "EndOfConsonants", "EndOfOthers" and "None" are layout
// markers; every other field is a phone symbol. A symbol that cannot be used
// is shown in the "Error!" window and skipped: it takes no phone number.
// Returns the number of symbols skipped. Throws FileError when the file cannot
// be read.
int LoadInventory(Tables& tables, const std::string& phoneFile, Person& person);

// Reads the inventory from an open file into tables, as LoadInventory does;
// `phoneFile` names it in InventoryFile and in reports.
int ReadInventoryFile(Tables& tables, InputFile& file, const std::string& phoneFile, Person& person);

// Stores inventory records already read, as ReadInventoryFile does, so that a
// caller can check the same records without reading the file again.
int StoreInventory(Tables& tables, const InventoryRecords& inventory, const std::string& phoneFile, Person& person);

// The path LoadInventory reads: folder and name joined.
std::string InventoryPath(const Tables& tables, const std::string& phoneFile);

} // namespace tarnwick
