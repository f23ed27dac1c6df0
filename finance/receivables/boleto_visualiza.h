#pragma once
// "Detalhes Título Receber": the title made by a substitute or complementary slip, read-only, over the
// conversion window's list of made titles.
#include "framework/consult_form5.h"

namespace db {
class DataSource;
}
namespace ui {
class DBText;
}

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget* owner, db::DataSource* titulo);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza() override;

    ui::DBText *SEQUENCIAL_TITULO_RECEBER = nullptr, *RAZAO_SOCIAL_EMPRESA_ORIGEM, *RAZAO_SOCIAL_EMPRESA, *DESCRICAO_ESPECIE_TITULO,
        *NUMERO_TITULO, *RAZAO_SOCIAL_CLIENTE, *EMITENTE, *RAZAO_SOCIAL_REPRESENTANTE, *DESCRICAO_EMPENHO,
        *DESCRICAO_ESPECIE_COBRANCA, *NOME_BANCO, *DESCRICAO_OBJETO_CUSTO, *NOME_CONTA_CORRENTE, *DESCRICAO_INDICE,
        *DATA_EMISSAO, *DATA_VENCIMENTO_ORIGINAL, *DATA_VENCIMENTO, *VALOR, *MULTA, *MORA_DIARIA, *DESCONTO, *ABATIMENTO,
        *VALOR_ATUALIZADO, *NUMERO_TITULO_BANCO, *DESC_OBSERVACAO;
};
