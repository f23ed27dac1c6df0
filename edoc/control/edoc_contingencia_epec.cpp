/*
 * Lists the notes with emission form 4 that are still unresolved, lets the user mark them and
 * hands the marked ones to the console's sending routine, rebuilding each from its source document
 * first when asked. One query, Q_Nota, drives it all: opening it recounts the totals, and
 * scrolling it moves the sent counter while a run is on. Marked ids travel to the database through
 * numbered lists in KORVA.CLAUSULA_IN; list 2 keeps the notes already processed visible after a
 * reload. The console does the sending and writes the log, which is copied here once it returns.
 */
#include "edoc/control/edoc_contingencia_epec.h"

#include <QHBoxLayout>
#include <stdexcept>

#include "edoc/control/console_edoc.h"
#include "framework/global_form.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"

namespace {
// The items of the source note, by the note's origin.
QStringList itensDaOrigem(const QString& origem) {
    // Each statement returns the item id in its first column and takes the note's sequence as :S,
    // because regeraNFe reads field 0 and binds S without knowing the origin. A new origin must
    // follow the same shape.
    if (origem == "F")
        return {"SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :S"};
    if (origem == "A")
        return {"SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :S"};
    if (origem == "ES")
        return {"SELECT SEQUENCIAL_ITEM_ENTRADA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"};
    QStringList r;
    // "FE" takes both this branch and the next, so it yields two statements, species items and
    // then description items; "FEA" yields just the first and "FEM" just the second.
    if (origem == "FEA" || origem == "FE")
        r << "SELECT ID_ITEM_ESPECIE_NOTA FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S";
    if (origem == "FEM" || origem == "FE")
        r << "SELECT ID_ITEM_DESCRICAO_NOTA FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S";
    if (origem == "DS")
        r << "SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA N,\n"
             "       KORVA_VEN.DEVOLUCAO_CLIENTE D\n"
             " WHERE I.ID_DEVOLUCAO_CLIENTE_NOTA = N.ID_DEVOLUCAO_CLIENTE_NOTA AND N.ID_DEVOLUCAO_CLIENTE = D.ID_DEVOLUCAO_CLIENTE\n"
             "   AND D.SEQUENCIAL_NOTA_ENTRADA = :S";
    if (origem == "DE")
        r << "SELECT I.ID_ITEM_NOTA_DEVOLUCAO FROM KORVA_PEC.ITEM_NOTA_DEVOLUCAO I, KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO E,\n"
             "       KORVA_MAT.NOTA_DEVOLUCAO D\n"
             " WHERE I.ID_ENTRADA_NOTA_DEVOLUCAO = E.ID_ENTRADA_NOTA_DEVOLUCAO AND E.ID_NOTA_DEVOLUCAO = D.ID_NOTA_DEVOLUCAO\n"
             "   AND D.SEQUENCIAL_NOTA_SAIDA = :S";
    // An origin that matches no branch gives an empty list, so the caller regenerates the note's
    // header and no items, without an error.
    return r;
}
}  // namespace

TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(TConsoleEdoc* console)
    : TF_DetailGrid5(console, "F_eDocContingenciaEPEC"), console_(console) {
    setCaption("Documentos em Contingência EPEC não Autorizados");
    B_Novo->setVisible(false);
    // The inherited exit button is hidden because SpeedButton2 closes the form from the bar built
    // below.
    B_Sair->setVisible(false);
    B_Grava->setCaption("&Transmitir");
    B_Grava->setHint("Transmitir NFe");
    // The bar's button was sized for "Grava".
    AlargaAoTexto(B_Grava);
    auto* barra = new QHBoxLayout;
    b_Resolver = new ui::SpeedButton(this, "b_Resolver", "&Resolver", "Resolver NFe");
    b_localiza = new ui::SpeedButton(this, "b_localiza", "&Localiza", "Localizar NFe");
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "&Sair", "Fechar a janela");
    // The selection buttons carry no picture: their text says what they do.
    b_SelecionarTodos = new ui::SpeedButton(this, "b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos");
    b_DesmarcarTodos = new ui::SpeedButton(this, "b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos");
    b_InverterSelecao = new ui::SpeedButton(this, "b_InverterSelecao", "Inverter Seleção", "Inverter Seleção");
    for (auto* b : {b_Resolver, b_localiza, SpeedButton2, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        barra->addWidget(b);
    b_Resolver->onClick = [this](QObject*) { b_ResolverClick(); };
    b_localiza->onClick = [this](QObject*) { b_localizaClick(); };
    SpeedButton2->onClick = [this](QObject*) { closeForm(); };
    b_SelecionarTodos->onClick = [this](QObject*) { marcaSelecao(1); };
    b_DesmarcarTodos->onClick = [this](QObject*) { marcaSelecao(0); };
    b_InverterSelecao->onClick = [this](QObject*) { marcaSelecao(2); };
    barra->addWidget(new ui::Label(this, "lblTransm", "Documentos Enviados:"));
    lblTransmQTD = new ui::Label(this, "lblTransmQTD");
    barra->addWidget(lblTransmQTD);
    barra->addWidget(new ui::Label(this, "lblAutorizados", "Autorizados:"));
    lblAutorizadosQTD = new ui::Label(this, "lblAutorizadosQTD");
    barra->addWidget(lblAutorizadosQTD);
    barra->addWidget(new ui::Label(this, "lblErros", "Com Erro:"));
    lblErrosQTD = new ui::Label(this, "lblErrosQTD");
    lblErrosQTD->setFontStyle(Qt::red);
    barra->addWidget(lblErrosQTD);
    barra->addStretch();
    Corpo->addLayout(barra);

    Q_Nota = new db::Query;
    // SITUACAO 'P' and 'R' qualify by themselves; any other status appears only if the note's id
    // is in list 2. So a note that became 'A' during this session stays listed, unmarked, while a
    // 'D' from list 2 comes back marked. The outer joins keep notes without a model, shown as
    // '55', or without a registered recipient.
    Q_Nota->setSql(
        "/*9038*/\n"
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END SEL, NVL(M.CODIGO, '55') MODELO, N.ESPECIE,\n"
        "       N.SERIE, N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       ENT.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, ENT.NOME NOME_DEST, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA,\n"
        "       N.VALOR_TOTAL, N.CATEGORIA, N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'DD/MM/YYYY') CRIACAO,\n"
        "       N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, N.PESO_BRUTO,\n"
        "       N.ARQUIVO_NFE, KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA) LINHA_DIGITAVEL,\n"
        "       N.ID_ENTIDADE_DEST\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = N.ID_ENTIDADE_DEST\n"
        " WHERE N.FORMA_EMISSAO = 4\n"
        "   AND (N.SITUACAO IN ('P', 'R') OR N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2))\n"
        " ORDER BY N.NUMERO_DOCUMENTO");
    UPD_Nota = new db::UpdateSql;
    // SEL is a computed column, so edits to it are held in the query's cache; the marks last only
    // until the query is reopened.
    Q_Nota->cachedUpdates = true;
    Q_Nota->updateObject = UPD_Nota;
    Q_Nota->afterOpen = [this](db::Query&) { atualizaContadores(); };
    // The sent counter follows the cursor, and only while vEnviandoSefaz is set, so ordinary
    // browsing leaves it alone. The cap keeps it within the total: with 3 notes it can read 3 / 3
    // but not 4 / 3, even if the cursor passes over the rows more than once.
    Q_Nota->afterScroll = [this](db::Query&) {
        if (vEnviandoSefaz) qtdEnvio = qMin(qtdEnvio + 1, qtd_total);
        lblTransmQTD->setCaption(QString("%1 / %2").arg(qtdEnvio).arg(qtd_total));
    };
    registerDataSet(Q_Nota);
    DS_Nota = new db::DataSource(Q_Nota);
    cxGridNFe = new ui::DBGrid(this, "cxGridNFe");
    cxGridNFe->setDataSource(DS_Nota);
    // Each column as wide as its title or its values, whichever is wider.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"SEL", "", 24},
                   {"MODELO", "Mod.", 40},
                   {"ESPECIE", "Esp.", 40},
                   {"SERIE", "Serie ", 45},
                   {"NUMERO_DOCUMENTO", "Documento", 80},
                   {"ID_NOTA_FISCAL", "Chave", 70},
                   {"MODO", "Modo ", 130},
                   {"SITUACAO_NOTA", "Situação", 110},
                   {"CODIGO_ENTIDADE_DEST", "Destinatário", 95},
                   {"NOME_DEST", "Razão Social", 200},
                   {"DATA_EMISSAO", "Emissão", 80},
                   {"DATA_SAIDA_ENTRADA", "Saída/Entrada", 100},
                   {"VALOR_TOTAL", "Valor Total", 90},
                   {"CATEGORIA", "Categoria ", 80},
                   {"CRIACAO", "Usuário Criação", 120},
                   {"CHAVE_ACESSO", "Chave de Acesso", 320}};
    for (const auto& [campo, titulo, largura] : colunas) {
        const int c = cxGridNFe->addColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo), largura);
        // The mark is the one column the user may edit; the rest of the row is for display.
        cxGridNFe->setColumnReadOnly(c, QString(campo) != "SEL");
    }
    Corpo->addWidget(cxGridNFe, 1);
    auto* grupo = new ui::GroupBox(this, "GroupBoxProgresso", "Progresso");
    auto* l = new QVBoxLayout(grupo);
    RichProgresso = new ui::LogView(grupo, "RichProgresso");
    l->addWidget(RichProgresso);
    Corpo->addWidget(grupo);
    // Wide enough for the notes' columns up to their creator, within the plant's screens.
    resize(1300, 560);
    // List 2 must be emptied before FormShow opens the query, or notes left in it by earlier use
    // would show up here. It is not cleared again afterwards, so it grows with each run of this
    // form.
    LimpaClausulaIn(2);
    finishCreate();
}

TF_eDocContingenciaEPEC::~TF_eDocContingenciaEPEC() {
    runDestroy();
    // The handlers capture this form and write to its labels, so they are detached before the
    // query is torn down. The data source goes before the query it points to, and the update
    // object after the query that refers to it.
    Q_Nota->afterScroll = nullptr;
    Q_Nota->afterOpen = nullptr;
    delete DS_Nota;
    delete Q_Nota;
    delete UPD_Nota;
}

void TF_eDocContingenciaEPEC::FormShow() {
    TF_DetailGrid5::FormShow();
    Q_Nota->close();
    Q_Nota->open();
}

// Runs after each opening of Q_Nota and walks all its rows. With statuses A, A, P, R and D the
// totals are 5 notes, 2 authorized and 2 with error: 'P' counts as an error, and 'D' enters the
// total alone.
void TF_eDocContingenciaEPEC::atualizaContadores() {
    qtd_total = qtd_autorizados = qtd_erros = 0;
    for (Q_Nota->first(); !Q_Nota->eof(); Q_Nota->next()) {
        ++qtd_total;
        const QString s = Q_Nota->fieldByName("SITUACAO").asString();
        if (s == "A") ++qtd_autorizados;
        if (s == "R" || s == "P") ++qtd_erros;
    }
    // The count leaves the cursor past the last row, so it is brought back for the grid.
    Q_Nota->first();
    lblTransmQTD->setCaption(QString("%1 / %2").arg(qtdEnvio).arg(qtd_total));
    lblAutorizadosQTD->setCaption(QString::number(qtd_autorizados));
    lblErrosQTD->setCaption(QString::number(qtd_erros));
}

void TF_eDocContingenciaEPEC::b_localizaClick() {
    // Reopening runs the SQL again, which refreshes statuses and counters and replaces marks set
    // by hand with the ones the query computes.
    Q_Nota->close();
    Q_Nota->open();
}

// Modes 0 and 1 are written to SEL as they are; mode 2 flips each row. Marks 1, 0, 1 become 0, 1,
// 0 under mode 2, and a value other than 1 counts as unmarked.
void TF_eDocContingenciaEPEC::marcaSelecao(int modo) {
    if (!Q_Nota->active()) Q_Nota->open();
    for (Q_Nota->first(); !Q_Nota->eof(); Q_Nota->next()) {
        const int valor = modo == 2 ? (Q_Nota->fieldByName("SEL").asInteger() == 1 ? 0 : 1) : modo;
        Q_Nota->edit();
        Q_Nota->fieldByName("SEL").setAsInteger(valor);
        Q_Nota->post();
    }
    Q_Nota->first();
}

void TF_eDocContingenciaEPEC::habilitaTransmissao(bool habilita) {
    B_Grava->setEnabled(habilita);
    b_Resolver->setEnabled(habilita);
    cxGridNFe->setReadOnly(!habilita);
}

void TF_eDocContingenciaEPEC::copiaLog() {
    // Clearing first also removes the waiting message that processaSelecionadas put there, so the
    // box ends up holding the console's log alone.
    RichProgresso->clearLog();
    for (const QString& linha : console_->RichEditLog->lines()) RichProgresso->addProgress(linha);
    RichProgresso->setFocus();
}

void TF_eDocContingenciaEPEC::processaSelecionadas(bool regenerar) {
    habilitaTransmissao(false);
    vEnviandoSefaz = true;
    // The destructor gives the buttons and the grid back and ends the sending state on every way
    // out, including an exception from the rebuild or the console. Without it a failed note would
    // leave the form locked and the counter running.
    struct Fim {
        TF_eDocContingenciaEPEC* t;
        ~Fim() {
            t->habilitaTransmissao(true);
            t->vEnviandoSefaz = false;
            t->RichProgresso->setFocus();
        }
    } fim{this};
    if (!Q_Nota->active()) Q_Nota->open();
    // Lists 1 and 10 start empty on each run, so ids from an earlier selection are not processed
    // again.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    for (Q_Nota->first(); !Q_Nota->eof(); Q_Nota->next()) {
        if (Q_Nota->fieldByName("SEL").asInteger() != 1) continue;
        const double id = Q_Nota->fieldByName("ID_NOTA_FISCAL").asFloat();
        // The rebuild comes before the note enters the lists. If it throws, the loop stops and
        // nothing is sent; notes rebuilt earlier in the loop stay committed, since each has its
        // own save.
        if (regenerar) regeraNFe(id);
        InsereClausulaIn(1, id);
        InsereClausulaIn(2, id);
    }
    // Reset here and not at the start, because walking the rows above also fires afterScroll with
    // vEnviandoSefaz already set and would have advanced the counter.
    qtdEnvio = 0;
    RichProgresso->clearLog();
    RichProgresso->addError("Aguarde o processamento em vermelho");
    console_->selecionarNFe();
    // Closed and opened again so that the console works on the selection just made and not on rows
    // loaded before.
    console_->Q_NFeSelecionada->close();
    console_->Q_NFeSelecionada->open();
    Q_Nota->first();
    // The console receives this form's own query, so its moves through the rows are what advance
    // the sent counter.
    console_->resolverNFeFacade(*Q_Nota);
    copiaLog();
    RichProgresso->addProgress("Processo Concluído");
}

// One note's rebuild is one unit of work: the generation drops the items before they are generated again, so
// a failing item (a row locked by another workstation) must take the whole note back, never leave it with
// its items gone or half rebuilt for "Transmitir" to send.
void TF_eDocContingenciaEPEC::regeraNFe(double idNotaFiscal) {
    db::Connection& c = db::defaultDatabase()->connection();
    // Declared outside the try block, so on a failure it is still alive while the catch block runs
    // and is released, uncommitted, only when the exception leaves the method.
    db::WholeSave save(*db::defaultDatabase());
    c.execute("BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    try {
        db::Query nota;
        nota.setSql("SELECT SEQUENCIAL_NOTA, ORIGEM FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        nota.paramByName("ID").setAsFloat(idNotaFiscal);
        nota.open();
        // Kept as a variant and bound unchanged to both the procedure and the item queries, with
        // no conversion in between.
        const QVariant sequencial = nota.fieldByName("SEQUENCIAL_NOTA").value();
        const QString origem = nota.fieldByName("ORIGEM").asString();
        c.execute("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:S, :O, 1); END;", {{"S", sequencial}, {"O", origem}});
        for (const QString& sql : itensDaOrigem(origem)) {
            db::Query itens;
            itens.setSql(sql);
            itens.paramByName("S").setValue(sequencial);
            itens.open();
            for (; !itens.eof(); itens.next())
                c.execute("BEGIN KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:I, :O, 1); END;",
                          {{"I", itens.field(0).value()}, {"O", origem}});
        }
        // The commit sits inside the try block so that a failing commit also switches replication
        // mode off before the error goes on to the caller.
        save.commit();
    } catch (...) {
        // Replication mode was switched on for this connection, which outlives the method, so both
        // the failing and the normal path must switch it off.
        c.execute("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
        throw;
    }
    c.execute("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
}
