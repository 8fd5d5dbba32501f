#pragma once

#include <QString>
#include <functional>
#include <map>

#include "src/base/Json.h"
#include "src/base/Result.h"

class QuerySources;

// One read-only question: its JSON arguments (an object) in, its JSON answer or a one-line error out.
using QueryHandler = std::function<Result<Json>(QuerySources& sources, const Json& args)>;

// Every question `blindclock --query` answers, by name. Each calls the functions the screens use.
const std::map<QString, QueryHandler>& allQueries();
