#include "Workspace.h"

#include <memory>

namespace tandemx::engine {

// Default-initialised: every table has an initialiser of its own. (make_unique would value-initialise,
// clearing the whole block once more before the initialisers run.)
SearchWorkspace::SearchWorkspace() : tables_(new pruning::Workspace) { }

SearchWorkspace::SearchWorkspace(const SearchWorkspace&) : SearchWorkspace() { }

SearchWorkspace& SearchWorkspace::operator=(const SearchWorkspace&) { return *this; }

SearchWorkspace::~SearchWorkspace() = default;

} // namespace tandemx::engine
