// Printing the slips: the laser print of the slips of a set of notes, one stored slip printed or opened,
// the slips of a run merged into one PDF, and the store of a generated slip with its lines and PIX data.
#include <QFile>
#include <QFileInfo>

#include "edoc/control/console_boleto.h"
#include "edoc/control/edoc_impressao_boleto.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/database.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick() {
    db::Query& q = Q_Impressao_Boleto_Laser;
    q.close();
    q.sql().clear();
    ConsoleEdocBoleto* gerenciador = ConsoleBoletoGerenciador();
    ConsoleEdocBoleto* nativo = ConsoleBoletoNativo();
    const bool abaNFe =
        (gerenciador && gerenciador->TabSheetNFeVisible()) || (nativo && nativo->TabSheetNFeVisible());
    q.setSql(abaNFe ? sql_boleto_avulso : sql_boleto_laser);
    AlternaBlocosSQL(q, {QStringLiteral("CRITERIO-00")}, false);
    AlternaBlocosSQL(q, {QStringLiteral("CRITERIO-01")}, true);
    q.sql().add(QStringLiteral(" ORDER BY t.nota_saida "));
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(DataHoraServidor());
    q.paramByName(QStringLiteral("OPCAO_VALOR")).setAsInteger(0);
    q.open();
    q.first();
    if (q.isEmpty()) Falha(QStringLiteral("Não há boletos a serem impressos!"));
    VerificaContaPrimeiraLinha();
    AbreParametrosDaExecucao();

    for (; !q.eof(); q.next()) {
        gbBoleto.reiniciar();
        ObservacaoDiasProtesto = 0;
        ObservacaoValorAbatimento = 0;
        if (PrepararLinhaBoleto()) {
            ImprimeBoletoCobreBemX();
            ui::silentAbort();
        }
        PreencherTituloBoleto();
        try {
            if (Imprimir != 0)
                gbBoleto.Imprimir();
            else
                gbBoleto.Visualizar();
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            Falha(QString::fromUtf8(e.what()));
        }
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    try {
        const QString arquivo = carregarBoleto(SequencialTitulo);
        if (arquivo.isEmpty()) return false;
        if (Visualizar)
            AbreArquivo(arquivo);
        else
            ImprimeArquivo(arquivo);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos) {
    try {
        db::Query modo;
        modo.setSql(
            QStringLiteral("SELECT MODO_EMISSAO_DOCUMENTO_EDOC FROM KORVA_RH.FUNCIONARIO\n"
                           " WHERE TRIM(USERNAME) = TRIM(:USUARIO)"));
        modo.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
        modo.open();
        const bool visualiza =
            !modo.isEmpty() &&
            modo.fieldByName(QStringLiteral("MODO_EMISSAO_DOCUMENTO_EDOC")).asString() == QLatin1String("V");
        QStringList existentes;
        for (const QString& b : Boletos)
            if (QFileInfo::exists(b)) existentes << b;
        // A merge that fails is an error (false, no message), not an empty run: the slips exist.
        QString unido;
        if (!existentes.isEmpty())
            unido = UnePDFs(existentes, slip::pastaTemporariaBoletos() + QStringLiteral("Merge.pdf"));
        if (unido.isEmpty() || !QFileInfo::exists(unido)) {
            if (ImpressaoBoletoPelaTelaTituloReceber) return false;
            ui::prompter().message(ui::MessageKind::Information, QStringLiteral(".:: Advertência ::."),
                                   QStringLiteral("Nenhum Boleto a Ser Impresso!"));
            return true;
        }
        if (visualiza || Imprimir == 0)
            AbreArquivo(unido);
        else
            ImprimeArquivo(unido);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::GravarBoletoGerado(const QString& caminho, const QString& origem,
                                                const QString& chavePix, const QString& idTx,
                                                const QString& location, const QString& idLocation,
                                                const QString& copiaCola, const QStringList& instrucoes,
                                                const QString& localPagamento, const QStringList& linhas,
                                                const QString& linhaDigitavel, const QString& justificativa,
                                                double valor, double titulo) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o boleto %1").arg(caminho).toStdString());
    const QByteArray conteudo = arquivo.readAll();
    const QString nome = QFileInfo(caminho).fileName();
    auto linha = [&linhas](int i) { return i < linhas.size() ? linhas[i] : QString(); };

    if (ID_SERASA_PEFIN_ITEM != 0) {
        db::Query u;
        u.setSql(QStringLiteral(
            "UPDATE korva_fin.serasa_pefin_item SET BOLETO_IMPRESSO = :BOLETO, NOME_ARQUIVO = :NOME,\n"
            "       LINHA_DIGITAVEL = :LINHA, LINHA_INSTRUCAO_1 = :L1, LINHA_INSTRUCAO_2 = :L2, "
            "LINHA_INSTRUCAO_3 = :L3,\n"
            "       LINHA_INSTRUCAO_4 = :L4, LINHA_INSTRUCAO_5 = :L5, LINHA_INSTRUCAO_6 = :L6, "
            "LINHA_INSTRUCAO_7 = :L7,\n"
            "       LINHA_INSTRUCAO_8 = :L8, LOCAL_PAGAMENTO = :LOCAL\n"
            " WHERE ID_SERASA_PEFIN_ITEM = :ITEM"));
        u.paramByName(QStringLiteral("BOLETO")).setAsBlob(conteudo);
        u.paramByName(QStringLiteral("NOME")).setAsString(nome);
        u.paramByName(QStringLiteral("LINHA")).setAsString(linhaDigitavel);
        for (int i = 0; i < 8; ++i) u.paramByName(QStringLiteral("L%1").arg(i + 1)).setAsString(linha(i));
        u.paramByName(QStringLiteral("LOCAL")).setAsString(localPagamento);
        u.paramByName(QStringLiteral("ITEM")).setAsFloat(ID_SERASA_PEFIN_ITEM);
        u.execSQL();
        return true;
    }

    db::Query i;
    i.setSql(
        QStringLiteral("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
                       "SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,\n"
                       "       BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, "
                       "LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2,\n"
                       "       LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, "
                       "LINHA_INSTRUCAO_7,\n"
                       "       LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA, JUSTIFICATIVA, QR_CODE_COPIA_COLA, "
                       "QR_CODE_ID_LOCATION,\n"
                       "       QR_CODE_LOCATION, QR_CODE_ID_TX, QR_CODE_CHAVE_PIX)\n"
                       "VALUES (KORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :BOLETO, USER, "
                       "SYSDATE, :ORIGEM, :VALOR,\n"
                       "       :L1, :L2, :L3, :L4, :L5, :L6, :L7, :L8, :MENSAGEM, :JUSTIFICATIVA, :COPIA, "
                       ":IDLOC, :LOC, :IDTX, :CHAVE)"));
    QString mensagem;
    for (const QString& l : instrucoes) mensagem += l + QStringLiteral("\r\n");
    i.paramByName(QStringLiteral("TITULO")).setAsFloat(titulo);
    i.paramByName(QStringLiteral("NOME")).setAsString(nome);
    i.paramByName(QStringLiteral("BOLETO")).setAsBlob(conteudo);
    i.paramByName(QStringLiteral("ORIGEM")).setAsString(origem);
    i.paramByName(QStringLiteral("VALOR")).setAsFloat(valor);
    for (int k = 0; k < 8; ++k) i.paramByName(QStringLiteral("L%1").arg(k + 1)).setAsString(linha(k));
    i.paramByName(QStringLiteral("MENSAGEM")).setAsString(mensagem);
    i.paramByName(QStringLiteral("JUSTIFICATIVA")).setAsString(justificativa);
    const auto pix = [&](db::Query& comando) {
        comando.paramByName(QStringLiteral("COPIA")).setAsString(copiaCola);
        comando.paramByName(QStringLiteral("IDLOC")).setAsString(idLocation);
        comando.paramByName(QStringLiteral("LOC")).setAsString(location);
        comando.paramByName(QStringLiteral("IDTX")).setAsString(idTx);
        comando.paramByName(QStringLiteral("CHAVE")).setAsString(chavePix);
    };
    pix(i);
    i.execSQL();

    db::Query u;
    u.setSql(QStringLiteral(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA, QR_CODE_COPIA_COLA = :COPIA,\n"
        "       QR_CODE_ID_LOCATION = :IDLOC, QR_CODE_LOCATION = :LOC, QR_CODE_ID_TX = :IDTX, "
        "QR_CODE_CHAVE_PIX = :CHAVE\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    u.paramByName(QStringLiteral("LINHA")).setAsString(linhaDigitavel);
    pix(u);
    u.paramByName(QStringLiteral("TITULO")).setAsFloat(titulo);
    u.execSQL();
    return true;
}
