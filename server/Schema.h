// The tables of the server's database.
#pragma once

namespace server {

class Database;

/// Brings a new or older database up to this program's version. Throws std::runtime_error for a newer one.
void prepareSchema(Database& database);

}  // namespace server
