// ListImport: an inventory file made from a plain list of phones, as people
// type one: phones separated by spaces, tabs, commas or line ends ("p, b, m"),
// "#" starting a comment to the end of its line.
#pragma once

#include "tables/FieldCursor.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The phones of the list text, each with its line and column. Throws FileError
// (ErrorKind::InvalidFileFormat, with line and column) for a phone an inventory can't
// hold (a marker, a double quote), and when the list holds no phone.
std::vector<Field> PhonesOfList(std::string_view text, const std::string& fileName);

// Where the inventory of a list goes unless named: the list's path with its
// extension (if any) replaced by .inv.
std::string InventoryPathOf(const std::string& listPath);

// Reads the list at listPath (decoded as every input file is) and writes its
// phones as the inventory inventoryPath, one per line. Refuses, with a
// FileError (ErrorKind::BadFileName), to write over the list itself. Returns the
// number of phones.
std::size_t ImportPhoneList(const std::string& listPath, const std::string& inventoryPath);

} // namespace tarnwick
