#include "finance/receivables/boleto_visualiza.h"

#include <QVBoxLayout>

#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget* owner,
                                                                                                 db::DataSource* titulo)
    : TF_Consult_Form5(owner, "F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza") {
    setCaption("Detalhes Título Receber");
    // Nothing to search, detail or print here: only the close button stays.
    for (ui::SpeedButton* b : {B_Localiza, b_detalhe, b_imprime, b_grafico}) b->setVisible(false);
    using T = TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza;
    // The labels row by row: caption, column (also the label's name) and member.
    struct Rotulo {
        const char* legenda;
        const char* coluna;
        ui::DBText* T::*membro;
    };
    const std::initializer_list<std::initializer_list<Rotulo>> linhas = {
        {{"Chave", "SEQUENCIAL_TITULO_RECEBER", &T::SEQUENCIAL_TITULO_RECEBER},
         {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM", &T::RAZAO_SOCIAL_EMPRESA_ORIGEM},
         {"Empresa", "RAZAO_SOCIAL_EMPRESA", &T::RAZAO_SOCIAL_EMPRESA}},
        {{"Espécie", "DESCRICAO_ESPECIE_TITULO", &T::DESCRICAO_ESPECIE_TITULO},
         {"Número", "NUMERO_TITULO", &T::NUMERO_TITULO},
         {"Cliente", "RAZAO_SOCIAL_CLIENTE", &T::RAZAO_SOCIAL_CLIENTE}},
        {{"Emitente", "EMITENTE", &T::EMITENTE},
         {"Agente", "RAZAO_SOCIAL_REPRESENTANTE", &T::RAZAO_SOCIAL_REPRESENTANTE},
         {"Empenho", "DESCRICAO_EMPENHO", &T::DESCRICAO_EMPENHO}},
        {{"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", &T::DESCRICAO_ESPECIE_COBRANCA},
         {"Banco", "NOME_BANCO", &T::NOME_BANCO},
         {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO", &T::DESCRICAO_OBJETO_CUSTO}},
        {{"Conta Corrente", "NOME_CONTA_CORRENTE", &T::NOME_CONTA_CORRENTE},
         {"Moeda", "DESCRICAO_INDICE", &T::DESCRICAO_INDICE}},
        {{"Emissão", "DATA_EMISSAO", &T::DATA_EMISSAO},
         {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", &T::DATA_VENCIMENTO_ORIGINAL},
         {"Vencimento", "DATA_VENCIMENTO", &T::DATA_VENCIMENTO}},
        {{"Valor", "VALOR", &T::VALOR},
         {"Multa", "MULTA", &T::MULTA},
         {"Mora Diária", "MORA_DIARIA", &T::MORA_DIARIA},
         {"Desconto", "DESCONTO", &T::DESCONTO}},
        {{"Abatimento", "ABATIMENTO", &T::ABATIMENTO},
         {"Valor Atualizado", "VALOR_ATUALIZADO", &T::VALOR_ATUALIZADO},
         {"Nº Título Banco", "NUMERO_TITULO_BANCO", &T::NUMERO_TITULO_BANCO}},
        {{"Observação", "DESC_OBSERVACAO", &T::DESC_OBSERVACAO}},
    };
    // The body under the tool bar, its captions and fields apart.
    QVBoxLayout* col = corpo;
    col->setSpacing(6);
    for (const auto& linha : linhas) {
        QHBoxLayout* l = ui::addRow(col);
        for (const Rotulo& r : linha) {
            ui::DBText* t = ui::labelled(l, QString::fromUtf8(r.legenda), new ui::DBText(this, r.coluna), 1);
            t->bind(titulo, r.coluna);
            this->*r.membro = t;
        }
    }
    DESC_OBSERVACAO->setWordWrap(true);
    col->addStretch();
    // Wide enough for the names beside the codes.
    setMinimumWidth(760);
    finishCreate();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza() { runDestroy(); }
