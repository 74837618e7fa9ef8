// Placeholder until the terminal presenter lands: behaves like plain text.
#include "terminal_presenter.h"

#include "plain_presenter.h"

namespace platform {

std::unique_ptr<Presenter> make_terminal_presenter() { return std::make_unique<PlainPresenter>(stdout); }

}  // namespace platform
