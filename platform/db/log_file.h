#pragma once
// The log file beside a database ("x.db" -> "x-log.db"). db::Connection::open refuses an empty log file
// by name, as it refuses an empty database; a missing one (a database copied or restored without it) is
// created empty, its tables made by the log file maker when one is set, and standard error says so.
#include <functional>

namespace db {

class Connection;

// What makes the tables of a new log file: set by whoever holds the schema.
void setLogFileMaker(std::function<void(Connection&)> maker);

}  // namespace db
