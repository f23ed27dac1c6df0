#pragma once
// Rows of an open query as JSON, the wire form of the webhook payloads: one member per column under its
// lower-cased name, values by the column's kind (texts as strings, numbers as numbers, dates as
// "yyyy-mm-dd hh:nn:ss" text, blobs as byte arrays; see fieldJson).
#include <optional>

#include "platform/db/query.h"
#include "platform/net/json.h"

namespace dataset_json {

// The value of a field of the current row as the payloads carry it. Raises std::runtime_error
// "Cannot find type for field \"name\"" for a column of a kind without a JSON form.
net::Json fieldJson(db::Field& field);

// The current row as one object; nothing when the query has no rows.
std::optional<net::Json> rowObject(db::Query& query);

// Every row, from the first, as an array of row objects; nothing when the query has no rows. The
// query is left on the row that was current before.
std::optional<net::Json> rowArray(db::Query& query);

}  // namespace dataset_json
