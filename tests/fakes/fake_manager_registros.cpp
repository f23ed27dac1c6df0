// The taxpayer-registry route of the fake document manager.
#include "tests/fakes/fake_manager.h"

namespace fakes {

// Answers are kept per pair of CNPJ and UF; setting the same pair again replaces the earlier
// answer.
void FakeManager::setRegistry(const std::string& cnpj, const std::string& uf, const std::string& answer) {
    auto guard = lock();
    registry_[{cnpj, uf}] = answer;
}

void FakeManager::addRegistryRoute() {
    route("GET", "nfe/conscad", [this](const ManagerRequest& r) -> Reply {
        // Both values must match exactly. A stored answer goes out unchanged, and an unknown pair
        // gets rejection 259 with the asked UF repeated.
        const auto found = registry_.find({r.param("CNPJConsCad"), r.param("UF")});
        if (found != registry_.end()) return text(found->second);
        return text(
            "<retConsCad versao=\"2.00\"><infCons><cStat>259</cStat><xMotivo>Rejeicao: CNPJ da consulta nao "
            "cadastrado como contribuinte na UF</xMotivo><UF>" +
            r.param("UF") + "</UF></infCons></retConsCad>");
    });
}

}  // namespace fakes
