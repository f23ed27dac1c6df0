#include "finance/modalities/modalidade_construtor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"

namespace modalidade {

ui::TabSheet* Construtor::aba(ui::PageControl* pc, const QString& nome, const QString& legenda,
                              QVBoxLayout** corpo) {
    ui::TabSheet* t = pc->addPage(nome, legenda);
    auto* l = new QVBoxLayout(t);
    if (corpo) *corpo = l;
    return t;
}

ui::PageControl* Construtor::subPaginas(QBoxLayout* em, const QString& nome) {
    auto* pc = new ui::PageControl(dono_, nome);
    em->addWidget(pc, 1);
    return pc;
}

ui::Panel* Construtor::painel(QBoxLayout* em, const QString& nome, QHBoxLayout** linha) {
    auto* p = new ui::Panel(dono_, nome);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    em->addWidget(p);
    if (linha) *linha = l;
    return p;
}

ui::DBEdit* Construtor::edit(QBoxLayout* em, const QString& legenda, const QString& nome,
                             const QString& campo, int max) {
    auto* e = ui::labelled(em, legenda, new ui::DBEdit(dono_, nome));
    if (max > 0) e->setMaxLength(max);
    e->bind(ds_, campo);
    return e;
}

ui::DBDateEdit* Construtor::data(QBoxLayout* em, const QString& legenda, const QString& nome,
                                 const QString& campo) {
    auto* e = ui::labelled(em, legenda, new ui::DBDateEdit(dono_, nome));
    e->bind(ds_, campo);
    return e;
}

ui::DBMemo* Construtor::memo(QBoxLayout* em, const QString& legenda, const QString& nome,
                             const QString& campo) {
    auto* m = ui::labelled(em, legenda, new ui::DBMemo(dono_, nome));
    m->bind(ds_, campo);
    return m;
}

ui::DBText* Construtor::texto(QBoxLayout* em, const QString& nome, const QString& campo) {
    auto* t = new ui::DBText(dono_, nome);
    t->bind(ds_, campo);
    em->addWidget(t);
    return t;
}

ui::Label* Construtor::rotulo(QBoxLayout* em, const QString& nome, const QString& legenda) {
    auto* l = new ui::Label(dono_, nome, legenda);
    em->addWidget(l);
    return l;
}

ui::SpeedButton* Construtor::botao(QBoxLayout* em, const QString& nome, const QString& dica) {
    auto* b = new ui::SpeedButton(dono_, nome, "...", dica);
    em->addWidget(b);
    return b;
}

ui::DBRadioGroup* Construtor::radio(QBoxLayout* em, const QString& nome, const QString& legenda,
                                    const QStringList& itens, const QStringList& valores,
                                    const QString& campo) {
    auto* r = new ui::DBRadioGroup(dono_, nome, legenda);
    r->setItems(itens);
    if (!valores.isEmpty()) r->setValues(valores);
    r->bind(ds_, campo);
    em->addWidget(r);
    return r;
}

ui::RadioGroup* Construtor::layout(QBoxLayout* em, const QString& nome) {
    auto* r = new ui::RadioGroup(dono_, nome, QString::fromUtf8(" Tipo Lay-Out "));
    r->setItems({QString::fromUtf8("Código de Barra"), QString::fromUtf8("Linha Digitável")});
    r->setItemIndex(0);
    em->addWidget(r);
    return r;
}

ui::ComboBox* Construtor::tipos(QBoxLayout* em, const QString& legenda, const QString& nome,
                                const QStringList& itens) {
    auto* c = ui::labelled(em, legenda, new ui::ComboBox(dono_, nome));
    c->setItems(itens);
    c->setItemIndex(-1);
    return c;
}

ui::DBLookupComboBox* Construtor::tiposLista(QBoxLayout* em, const QString& legenda, const QString& nome,
                                             db::DataSource* lista) {
    auto* c = ui::labelled(em, legenda, new ui::DBLookupComboBox(dono_, nome));
    c->setListSource(lista, "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE");
    c->bind(ds_, "MODALIDADE_PAGAMENTO");
    return c;
}

void Construtor::favorecido(QBoxLayout* em, const QString& painelNome, const QString& painelDocumento,
                            const QString& nome, const QString& pessoa, const QString& documento) {
    QHBoxLayout* l = nullptr;
    painel(em, painelNome, &l);
    edit(l, "Favorecido", nome, "RAZAO_SOCIAL_FAVORECIDO", 150);
    painel(em, painelDocumento, &l);
    radio(l, pessoa, "Tipo Pessoa", {QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")}, {"F", "J"},
          "TIPO_PESSOA_FAVORECIDO");
    edit(l, "CNPJ/CPF", documento, "CNPJ_CPF_FAVORECIDO", 20);
}

void Construtor::conta(QBoxLayout* em, const QString& banco, const QString& pesquisa,
                       const QString& nomeBanco, const QString& agencia, const QString& contaCorrente,
                       const QString& digitoAgencia, const QString& digitoConta) {
    auto* l = ui::addRow(em);
    edit(l, "Banco", banco, "CODIGO_BANCO_FORNECEDOR");
    botao(l, pesquisa, "Pesquisa Banco");
    if (!nomeBanco.isEmpty()) texto(l, nomeBanco, "BANCO_CREDITO");
    l = ui::addRow(em);
    edit(l, QString::fromUtf8("Agência"), agencia, "CODIGO_AGENCIA_FORNECEDOR", 10);
    edit(l, "Dig.", digitoAgencia, "DIGITO_AGENCIA_FORNECEDOR", 2);
    edit(l, "Conta", contaCorrente, "CONTA_CORRENTE_FORNECEDOR", 20);
    edit(l, "Dig.", digitoConta, "DIGITO_CONTA_FORNECEDOR", 2);
}

void Construtor::boleto(QBoxLayout* em, const NomesBoleto& n) {
    auto* l = ui::addRow(em);
    edit(l, "Banco", n.banco, "CODIGO_BANCO_FORNECEDOR");
    botao(l, n.pesquisaBanco, "Pesquisa Banco");
    if (!n.cadastroBanco.isEmpty()) botao(l, n.cadastroBanco, "Cadastrar Bancos");
    rotulo(l, n.nomeBanco, {});
    l = ui::addRow(em);
    edit(l, "Tipo CodBar", n.tipo, "ID_TIPO_CODBAR");
    botao(l, n.pesquisaTipo, "Pesquisa Tipo CodBar");
    rotulo(l, n.nomeTipo, {});
    layout(em, n.layout);
    l = ui::addRow(em);
    rotulo(l, n.legenda, QString::fromUtf8("Código de Barra"));
    auto* e = new ui::Edit(dono_, n.entrada);
    e->setMaxLength(47);
    l->addWidget(e, 1);
    botao(l, n.limpa, "Limpar");
    if (!n.led.isEmpty()) rotulo(l, n.led, QString::fromUtf8("●"));
    if (!n.legendaLed.isEmpty()) rotulo(l, n.legendaLed, "Leitor CodBar");
    auto* g = new ui::DBGrid(dono_, n.grade);
    g->setDataSource(grade_);
    g->addColumn("DESCRICAO_CAMPO", "Campo", 160);
    g->addColumn("VALOR_CAMPO", "Valor", 200);
    em->addWidget(g, 1);
    l = ui::addRow(em);
    auto* v = ui::labelled(l, "Valor do campo", new ui::DBEdit(dono_, n.valorGrade));
    v->bind(grade_, "VALOR_CAMPO");
}

void Construtor::contaComCodigo(QBoxLayout* em, const NomesConta& n) {
    layout(em, n.layout);
    auto* l = ui::addRow(em);
    edit(l, QString::fromUtf8("Código de Barras"), n.codigo, "CODIGO_BARRA_BOLETO", 44);
    if (!n.limpaCodigo.isEmpty()) botao(l, n.limpaCodigo, "Limpar");
    if (!n.led.isEmpty()) rotulo(l, n.led, QString::fromUtf8("●"));
    if (!n.legendaLed.isEmpty()) rotulo(l, n.legendaLed, "Leitor CodBar");
    l = ui::addRow(em);
    const QString blocos[] = {n.bloco1, n.bloco2, n.bloco3, n.bloco4};
    for (int i = 0; i < 4; ++i)
        edit(l, i == 0 ? QString::fromUtf8("Linha Digitável") : QString(), blocos[i],
             "LINHA_DIGITAVEL_BLOCO" + QString::number(i + 1), 12);
    if (!n.limpaBlocos.isEmpty()) botao(l, n.limpaBlocos, "Limpar");
    l = ui::addRow(em);
    data(l, "Vencimento", n.vencimento, "DATA_VENCIMENTO_BOLETO");
    if (!n.pagamento.isEmpty()) data(l, "Pagamento", n.pagamento, "DATA_PAGAMENTO_BOLETO");
    edit(l, "Valor", n.valor, "VALOR");
}

void Construtor::ipva(QBoxLayout* em, const QString& sufixo, const QString& contribuinte, bool novoRenavam,
                      const QString& painelParcela, const QString& parcela, bool dpvat) {
    radio(em, contribuinte, "Contribuinte",
          {"CNPJ", "CPF", "NIT / PIS / PASEP", "CEI", "NB", QString::fromUtf8("Nº do Título"), "DEBCAD",
           QString::fromUtf8("REFERÊNCIA")},
          {"1", "2", "3", "4", "6", "7", "8", "9"}, "TIPO_CONTRIBUINTE");
    auto* l = ui::addRow(em);
    edit(l, "Receita", "dbeCodReceitaIpva" + sufixo, "CODIGO_RECEITA_TRIBUTO");
    edit(l, "Contribuinte", "dbeIdContribuinteIpva" + sufixo, "ID_CONTRIBUINTE");
    edit(l, QString::fromUtf8("Exercício/Ano Base (AAAA)"), "dbeExercicioIpva" + sufixo, "EXERCICIO", 4);
    l = ui::addRow(em);
    edit(l, "Renavam", "dbeRenavam" + sufixo, "RENAVAM");
    if (novoRenavam) edit(l, "Novo Renavam", "dbeNovoRenavam" + sufixo, "NOVO_RENAVAM");
    edit(l, "UF", "dbeUf" + sufixo, "UNIDADE_FEDERATIVA", 2);
    edit(l, QString::fromUtf8("Município"), "dbeMunicipio" + sufixo, "CODIGO_MUNICIPIO");
    edit(l, "Placa", "dbePlaca" + sufixo, "PLACA");
    l = ui::addRow(em);
    edit(l, "Nome", "dbeNomeContribuinteIpva" + sufixo, "NOME_CONTRIBUINTE");
    if (parcela.isEmpty()) return;
    QStringList itens, valores;
    if (dpvat) itens << "Pagamento de DPVAT", valores << "0";
    itens << QString::fromUtf8("Parcela Única com Desconto") << QString::fromUtf8("Parcela Única sem Desconto");
    valores << "1" << "2";
    for (int i = 1; i <= 6; ++i) {
        itens << QString::fromUtf8("Parcela Nº %1").arg(i);
        valores << QString::number(i + 2);
    }
    QBoxLayout* onde = em;
    if (!painelParcela.isEmpty()) {
        QHBoxLayout* p = nullptr;
        painel(em, painelParcela, &p);
        onde = p;
    }
    radio(onde, parcela, "Parcela", itens, valores, "NUMERO_PARCELA_NOTIFICACAO");
}

void Construtor::tributo(QBoxLayout* em, const NomesTributo& n) {
    static const QStringList contribuintes = {"CNPJ",
                                              "CPF",
                                              "NIT / PIS / PASEP",
                                              "CEI",
                                              "NB",
                                              QString::fromUtf8("Nº do Título"),
                                              "DEBCAD",
                                              QString::fromUtf8("REFERÊNCIA")};
    if (!n.radioContribuinte.isEmpty())
        radio(em, n.radioContribuinte, "Contribuinte", contribuintes,
              n.contribuinteT2 ? QStringList{"2", "1", "3", "4", "6", "7", "8", "9"}
                               : QStringList{"1", "2", "3", "4", "6", "7", "8", "9"},
              "TIPO_CONTRIBUINTE");
    auto* l = ui::addRow(em);
    edit(l, "Receita", "dbeCodReceita" + n.sufixo, "CODIGO_RECEITA_TRIBUTO");
    edit(l, "Contribuinte", "dbeIdContribuinte" + n.sufixo, "ID_CONTRIBUINTE");
    edit(l, "Nome", "dbeNomeContribuinte" + n.sufixo, "NOME_CONTRIBUINTE");
    QHBoxLayout* r = nullptr;
    const auto secao = [&](const QString& nome) -> QHBoxLayout* {
        if (nome.isEmpty()) return nullptr;
        painel(em, nome, &r);
        return r;
    };
    if (!n.lblReferencia.isEmpty() || !n.numReferencia.isEmpty()) {
        QHBoxLayout* ref = n.numReferencia.isEmpty() ? ui::addRow(em) : secao(n.numReferencia);
        rotulo(ref, n.lblReferencia.isEmpty() ? "lblReferencia" + n.sufixo : n.lblReferencia,
               QString::fromUtf8("Referência"));
        edit(ref, {}, n.edtReferencia.isEmpty() ? "dbeReferencia" + n.sufixo : n.edtReferencia,
             "NUMERO_REFERENCIA_TRIBUTO");
    }
    if (auto* x = secao(n.fgts)) {
        edit(x, "Id. FGTS", "dbeIdFgts" + n.sufixo, "ID_FGTS");
        edit(x, "Lacre Conectividade Social", "dbeLacre" + n.sufixo, "NUMERO_LACRE_CONECT_SOCIAL");
        edit(x, "Dig.", "dbeDigLacre" + n.sufixo, "DIGITO_LACRE_CONECT_SOCIAL");
    }
    if (auto* x = secao(n.exercicio)) {
        rotulo(x, n.lblExercicio, QString::fromUtf8("Exercício"));
        edit(x, {}, n.edtExercicio.isEmpty() ? "dbeExercicio" + n.sufixo : n.edtExercicio, "EXERCICIO");
    }
    if (auto* x = secao(n.parcela)) edit(x, "Parcela", "dbeParcela" + n.sufixo, "NUMERO_PARCELA_NOTIFICACAO");
    if (auto* x = secao(n.receita))
        edit(x, "Receita Bruta", "dbeReceitaBruta" + n.sufixo, "VALOR_RECEITA_BRUTA_ACUMULADA");
    if (auto* x = secao(n.outras))
        edit(x, "Outras Entidades", "dbeOutrasEntidades" + n.sufixo, "VALOR_OUTRAS_ENTIDADES");
    if (auto* x = secao(n.ie))
        edit(x, QString::fromUtf8("Inscrição Estadual"), "dbeIe" + n.sufixo, "INSCRICAO_ESTADUAL");
    if (auto* x = secao(n.divida))
        edit(x, QString::fromUtf8("Dívida Ativa"), "dbeDividaAtiva" + n.sufixo, "CODIGO_DIVIDA_ATIVA");
    if (auto* x = secao(n.honorario))
        edit(x, QString::fromUtf8("Valor Honorário"), "dbeHonorario" + n.sufixo, "VALOR_HONORARIO");
    if (auto* x = secao(n.codigoPagamento)) {
        edit(x, QString::fromUtf8("Código Pagamento"), "dbtCodigoPagamento" + n.sufixo,
             "CODIGO_PARAMETRO_PAG_INSS");
        botao(x, "psqCodigoPagamento" + n.sufixo, QString::fromUtf8("Pesquisa Código Pagamento"));
        texto(x, "lblCodigoPagamento" + n.sufixo, "DESCRICAO_PARAMETRO_PAG_INSS");
    }
    if (auto* x = secao(n.tipoServico))
        radio(x, n.radioServico, QString::fromUtf8("Tipo do Serviço"),
              {"Consulta de Tributos a pagar", "Pagamento de Contas, Tributos e Impostos",
               QString::fromUtf8("Pagamento Benefícios"), "Pagamentos Diversos"},
              {"14", "22", "90", "98"}, "FINALIDADE_DOC");
}

void Construtor::pix(QBoxLayout* em, const QString& tipo, const QString& chave, const QString& qrCode,
                     const QString& conta, const QString& pagamento, bool dadosBancarios) {
    QStringList tipos = {"Telefone", "E-mail", "CPF/CNPJ", QString::fromUtf8("Chave Aleatória")};
    QStringList valores = {"01", "02", "03", "04"};
    if (dadosBancarios) {
        tipos << QString::fromUtf8("Dados Bancários");
        valores << "05";
    }
    radio(em, tipo, "Tipo de Chave", tipos, valores, "TIPO_CHAVE");
    memo(em, "Chave Pix", chave, "CHAVE_PIX")->setMaximumHeight(60);
    if (!qrCode.isEmpty()) memo(em, "Pix QR-CODE", qrCode, "PIX_QRCODE")->setMaximumHeight(80);
    radio(em, conta, "Tipo de Conta",
          {"Conta Corrente", "Conta Pagamento", QString::fromUtf8("Conta Poupança")}, {"01", "02", "03"},
          "TIPO_CONTA");
    if (!pagamento.isEmpty()) finalidadesBradesco(em, pagamento);
}

ui::DBRadioGroup* Construtor::finalidadesBradesco(QBoxLayout* em, const QString& nome) {
    return radio(
        em, nome, QString::fromUtf8("Tipo do Serviço / Tipo do Pagamento"),
        {QString::fromUtf8(" Crédito em Conta"), QString::fromUtf8("Pagamento de Aluguel/Condomínio"),
         QString::fromUtf8("Pagamento de Duplicata/Títulos"), "Pagamento de Dividendos",
         "Pagamento de Mensalidade Escolar", QString::fromUtf8("Pagamento de Salários"),
         "Pagamento a Fornecedores", QString::fromUtf8("Operações de Câmbios/Fundos/Bolsa de Valores"),
         "Repasse de Arrecadação/Pagamento de Tributos", "Transferência Internacional em Real",
         "DOC para Poupança", QString::fromUtf8("DOC para Depósito Judicial"), "Outros",
         QString::fromUtf8("Pagamento de bolsa auxílio"), QString::fromUtf8("Remuneração à cooperado"),
         QString::fromUtf8("Pagamento de honorários"),
         QString::fromUtf8("Pagamento de prebenda (Remuneração a padres e sacerdotes)")},
        {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "16", "17", "18",
         "19"},
        "FINALIDADE_DOC");
}

}  // namespace modalidade
