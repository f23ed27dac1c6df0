#pragma once
// Runs an anonymous PL/SQL block ("BEGIN pkg.proc(:a, p_b => :b); COMMIT; END;") through the routine
// registry: procedure calls (positional or named, in/out parameters written back), DML, COMMIT, ROLLBACK,
// NULL, ":x := expr", nested blocks and "EXCEPTION WHEN OTHERS THEN ..." handlers. A block that fails
// leaves none of its own work behind; a COMMIT inside commits everything so far (see
// Connection::embeddedCommit).
#include <QString>

namespace db {

class Connection;
class Params;

void runBlock(Connection& conn, const QString& blockText, Params* params);

}  // namespace db
