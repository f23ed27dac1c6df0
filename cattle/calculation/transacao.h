#pragma once
// One unit of work of the settlement calculation: the steps run in the connection's open transaction, or in
// one of their own that commits at the end; a failure rolls the transaction back and passes on.
#include "platform/db/connection.h"

namespace calculo {

template <class F>
auto emTransacao(db::Connection& c, F passos) -> decltype(passos()) {
    const bool propria = !c.inTransaction();
    if (propria) c.begin();
    try {
        if constexpr (std::is_void_v<decltype(passos())>) {
            passos();
            if (propria) c.commit();
        } else {
            auto resultado = passos();
            if (propria) c.commit();
            return resultado;
        }
    } catch (...) {
        if (c.inTransaction()) c.rollback();
        throw;
    }
}

}  // namespace calculo
