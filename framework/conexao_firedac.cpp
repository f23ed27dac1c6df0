#include "framework/conexao_firedac.h"

TConexaoFireDAC* conexaoFireDAC = nullptr;

TConexaoFireDAC::TConexaoFireDAC(db::Database& modulo)
    : conexao_(modulo.connection().openSibling()), database_(std::make_unique<db::Database>("FireDAC")) {
    database_->setSession(conexao_->session());
}

TConexaoFireDAC::~TConexaoFireDAC() {
    if (conexaoFireDAC == this) conexaoFireDAC = nullptr;
    database_->close();
    database_.reset();
}
