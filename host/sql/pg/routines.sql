-- The host database's stored routines in PL/pgSQL. PostgreSQL has no packages: Oracle's
-- SCHEMA.PACKAGE.ROUTINE is the function SCHEMA.PACKAGE__ROUTINE. Errors carry Oracle's codes
-- (ORA-nnnnn) in their text, as the ERP's error wording (KORVA.MENSAGEM_ERRO) expects.
-- What a session keeps between calls (current company, enabled roles, national-language settings)
-- lives in settings of the session (korva.*), which die with it; noted inconsistencies live in a
-- temporary table (session.sql).
-- Every name inside is qualified: the routines run under whatever search_path the caller has (orafce's
-- schema first, for the module), and orafce's functions of the same name behave otherwise.

-- ------------------------------------------------------------------ KORVA: session

-- The session user as Oracle's USER gives it: the login name in upper case.
CREATE FUNCTION KORVA.USUARIO_SESSAO() RETURNS varchar LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT pg_catalog.upper(SESSION_USER::text)::varchar
$$;

-- A korva.* setting of the session, NULL when it was never set (or set empty).
CREATE FUNCTION KORVA.PARAMETRO_SESSAO(p_nome text) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT nullif(pg_catalog.current_setting('korva.' || p_nome, true), '')
$$;

-- PKG_KORVA.GET_EMPRESA: the session's current company (NULL until one is set).
CREATE FUNCTION KORVA.PKG_KORVA__GET_EMPRESA() RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT KORVA.PARAMETRO_SESSAO('empresa')::numeric
$$;

-- PKG_KORVA.SET_EMPRESA(n): makes n the session's current company; NULL clears it.
CREATE FUNCTION KORVA.PKG_KORVA__SET_EMPRESA(p_empresa numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_catalog.set_config('korva.empresa', coalesce(p_empresa::text, ''), false);
END
$$;

-- PERMISSAO_EMPRESA(company): 1 when the session user may see the company, else 0.
CREATE FUNCTION KORVA.PERMISSAO_EMPRESA(p_empresa numeric) RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM KORVA.USUARIO_EMPRESA U
                            WHERE U.CODIGO_EMPRESA = p_empresa
                              AND U.USUARIO IN (KORVA.USUARIO_SESSAO(), '*')) THEN 1 ELSE 0 END::numeric
$$;

-- SO_NUMERO(code): the digits of a code, in order, as text (NULL when it has none).
CREATE FUNCTION KORVA.SO_NUMERO(p_codigo text) RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(pg_catalog.regexp_replace(p_codigo, '[^0-9]', '', 'g'), '')::varchar
$$;
CREATE FUNCTION KORVA.SO_NUMERO(p_codigo numeric) RETURNS varchar LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT KORVA.SO_NUMERO(p_codigo::text)
$$;

-- SET_ROLE(role, password): enables the application role in the session when the password matches
-- the one the site set. The digest is readable by this routine only.
CREATE FUNCTION KORVA.SET_ROLE(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_papel text := upper(btrim(coalesce(p_papel, '')));
  v_sal bytea;
  v_resumo bytea;
BEGIN
  IF v_papel <> 'KORVA_USER' THEN
    RAISE EXCEPTION 'ORA-01919: role ''%'' does not exist', v_papel USING ERRCODE = '42704';
  END IF;
  SELECT S.SAL, S.RESUMO INTO v_sal, v_resumo FROM KORVA.SENHA_PAPEL S WHERE S.PAPEL = v_papel;
  IF v_resumo IS NULL OR p_senha IS NULL
     OR sha256(v_sal || convert_to(p_senha, 'UTF8')) <> v_resumo THEN
    RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', v_papel USING ERRCODE = '28P01';
  END IF;
  PERFORM set_config('korva.papeis',
                     coalesce(nullif(current_setting('korva.papeis', true), ''), ',') || v_papel || ',', false);
END
$$;

-- Sets the application role's password (its digest and a fresh salt); NULL removes it, and then no
-- session can enable the role.
CREATE FUNCTION KORVA.DEFINE_SENHA_PAPEL(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_sal bytea := decode(md5(random()::text || clock_timestamp()::text), 'hex');
BEGIN
  DELETE FROM KORVA.SENHA_PAPEL WHERE PAPEL = upper(p_papel);
  IF p_senha IS NOT NULL AND p_senha <> '' THEN
    INSERT INTO KORVA.SENHA_PAPEL (PAPEL, SAL, RESUMO)
    VALUES (upper(p_papel), v_sal, sha256(v_sal || convert_to(p_senha, 'UTF8')));
  END IF;
END
$$;
REVOKE ALL ON FUNCTION KORVA.DEFINE_SENHA_PAPEL(text, text) FROM PUBLIC;

-- ROLE_ENABLED(role): 1 when the session enabled that role.
CREATE FUNCTION KORVA.ROLE_ENABLED(p_papel text) RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN pg_catalog.strpos(coalesce(KORVA.PARAMETRO_SESSAO('papeis'), ''),
                                     ',' || pg_catalog.upper(pg_catalog.btrim(p_papel)) || ',') > 0
              THEN 1 ELSE 0 END::numeric
$$;

-- SET_NLS_PARAMETERS: the Brazilian national-language settings for the session.
CREATE FUNCTION KORVA.SET_NLS_PARAMETERS() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_catalog.set_config('korva.nls_language', 'BRAZILIAN PORTUGUESE', false);
  PERFORM pg_catalog.set_config('korva.nls_territory', 'BRAZIL', false);
  PERFORM pg_catalog.set_config('korva.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM pg_catalog.set_config('korva.nls_numeric_characters', ',.', false);
  PERFORM pg_catalog.set_config('korva.nls_sort', 'BINARY', false);
END
$$;

-- NLS_SESSION_PARAMETER(name): a national-language setting of the session (NULL when not set).
CREATE FUNCTION KORVA.NLS_SESSION_PARAMETER(p_nome text) RETURNS varchar LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT KORVA.PARAMETRO_SESSAO(pg_catalog.lower(pg_catalog.btrim(p_nome)))::varchar
$$;

-- TEXTO_PARA_NUMERO(text): the server's implicit text-to-number conversion under the session's
-- settings: a decimal comma or point; with the Brazilian settings the point groups thousands.
CREATE FUNCTION KORVA.TEXTO_PARA_NUMERO(p_texto text) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_texto text := pg_catalog.btrim(p_texto, E' \t\r\n');
  v_virgula boolean := pg_catalog.left(coalesce(KORVA.PARAMETRO_SESSAO('nls_numeric_characters'), '.'), 1) = ',';
  v_tem_virgula boolean;
  v_tem_ponto boolean;
BEGIN
  IF v_texto IS NULL OR v_texto = '' THEN
    RETURN NULL;
  END IF;
  v_tem_virgula := pg_catalog.strpos(v_texto, ',') > 0;
  v_tem_ponto := pg_catalog.strpos(v_texto, '.') > 0;
  IF v_tem_virgula AND v_tem_ponto THEN
    IF v_virgula THEN
      v_texto := pg_catalog.replace(pg_catalog.replace(v_texto, '.', ''), ',', '.');
    ELSE
      v_texto := pg_catalog.replace(v_texto, ',', '');
    END IF;
  ELSE
    v_texto := pg_catalog.replace(v_texto, ',', '.');
  END IF;
  IF v_texto !~ '^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN
    RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
  END IF;
  RETURN pg_catalog.ltrim(v_texto, '+')::numeric;
END
$$;

-- TEXTO_PARA_DATA(text): implicit text-to-date conversion ('dd/mm/yyyy' or 'yyyy-mm-dd', with an
-- optional 'hh:mi[:ss]').
CREATE FUNCTION KORVA.TEXTO_PARA_DATA(p_texto text) RETURNS oracle.DATE LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_texto text := pg_catalog.btrim(p_texto, E' \t\r\n');
  v_partes text[];
BEGIN
  IF v_texto IS NULL OR v_texto = '' THEN
    RETURN NULL;
  END IF;
  v_partes := pg_catalog.regexp_match(v_texto,
    '^(?:([0-9]{1,2})/([0-9]{1,2})/([0-9]{1,4})|([0-9]{1,4})-([0-9]{1,2})-([0-9]{1,2}))(?:\s+([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?$');
  IF v_partes IS NULL THEN
    RAISE EXCEPTION 'ORA-01861: literal does not match format string' USING ERRCODE = '22007';
  END IF;
  BEGIN
    RETURN pg_catalog.make_timestamp(
      coalesce(v_partes[3], v_partes[4])::int, coalesce(v_partes[2], v_partes[5])::int,
      coalesce(v_partes[1], v_partes[6])::int, coalesce(v_partes[7], '0')::int,
      coalesce(v_partes[8], '0')::int, coalesce(v_partes[9], '0')::int)::oracle.DATE;
  EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
    RAISE EXCEPTION 'ORA-01861: literal does not match format string' USING ERRCODE = '22007';
  END;
END
$$;

-- ------------------------------------------------------------------ KORVA.PKG_ERRO

-- PKG_ERRO.MENSAGEM_ERRO(text): the user's wording of a raw error text. The message table decides
-- first (its patterns: % and _ wildcards, case-sensitive, no escape character); then an application
-- error (ORA-20000 to ORA-20999) shows its own text; other Oracle-coded errors get a generic message;
-- a text that carries no error code is already meant for the user.
CREATE FUNCTION KORVA.PKG_ERRO__MENSAGEM_ERRO(p_texto text) RETURNS varchar LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_mensagem text;
  v_proprio text;
BEGIN
  IF p_texto IS NULL OR p_texto = '' THEN
    RETURN NULL;
  END IF;
  SELECT M.MENSAGEM INTO v_mensagem
    FROM KORVA.MENSAGEM_ERRO M
   WHERE p_texto LIKE M.PADRAO ESCAPE ''
   ORDER BY M.ORDEM
   LIMIT 1;
  IF v_mensagem IS NOT NULL THEN
    RETURN v_mensagem;
  END IF;
  v_proprio := substring(p_texto FROM 'ORA-20[0-9]{3}:([^\n]*)');
  IF v_proprio IS NOT NULL THEN
    -- A further ORA- code on the same line is the error stack, not the message.
    IF pg_catalog.strpos(v_proprio, ' ORA-') > 0 THEN
      v_proprio := pg_catalog.left(v_proprio, pg_catalog.strpos(v_proprio, ' ORA-') - 1);
    END IF;
    RETURN nullif(pg_catalog.btrim(v_proprio), '');
  END IF;
  IF pg_catalog.strpos(p_texto, 'ORA-') > 0 THEN
    RETURN 'Erro no banco de dados. Use "Copiar informações técnicas" e informe o suporte.';
  END IF;
  RETURN p_texto;
END
$$;

-- ------------------------------------------------------------------ KORVA_PCP

-- NUMERO_REFERENCIA_CLIENTE(contract): the customer's own reference of a sales contract.
CREATE FUNCTION KORVA_PCP.NUMERO_REFERENCIA_CLIENTE(p_ordem_venda numeric) RETURNS varchar
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT O.NUMERO_REFERENCIA_CLIENTE FROM KORVA_VEN.ORDEM_VENDA O WHERE O.ID_ORDEM_VENDA = p_ordem_venda
$$;

-- A traceability code laid out by a format: each '#' takes the code's next character, anything else
-- is copied while the code lasts; characters left over are appended.
CREATE FUNCTION KORVA_PCP.APLICA_FORMATO_RASTREABILIDADE(p_formato text, p_codigo text) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  v_saida text := '';
  v_proximo int := 1;
  v_tamanho int := pg_catalog.length(p_codigo);
  v_c text;
BEGIN
  FOR i IN 1 .. pg_catalog.length(p_formato) LOOP
    v_c := pg_catalog.substr(p_formato, i, 1);
    IF v_c = '#' THEN
      IF v_proximo <= v_tamanho THEN
        v_saida := v_saida || pg_catalog.substr(p_codigo, v_proximo, 1);
        v_proximo := v_proximo + 1;
      END IF;
    ELSIF v_proximo <= v_tamanho THEN
      v_saida := v_saida || v_c;
    END IF;
  END LOOP;
  IF v_proximo <= v_tamanho THEN
    v_saida := v_saida || pg_catalog.substr(p_codigo, v_proximo);
  END IF;
  RETURN nullif(v_saida, '');
END
$$;

-- PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(company, code): the traceability code as the company
-- displays it (its FORMATO_RASTREABILIDADE; unchanged when the company has none).
CREATE FUNCTION KORVA_PCP.PKG_PARAMETROS__REFORMATA_COD_RASTREABILIDADE(p_empresa numeric, p_codigo text)
RETURNS varchar LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN p_codigo IS NULL OR p_codigo = '' THEN NULL
              ELSE coalesce(
                     (SELECT KORVA_PCP.APLICA_FORMATO_RASTREABILIDADE(P.FORMATO_RASTREABILIDADE, p_codigo)
                        FROM KORVA_PCP.PARAMETROS P
                       WHERE P.CODIGO_EMPRESA = p_empresa AND P.FORMATO_RASTREABILIDADE IS NOT NULL),
                     p_codigo) END::varchar
$$;

-- PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(lot date, product code, lot sequence, lot format): the label of a
-- separation lot, laid out by the slaughter destination's format: {DD} {MM} {AA} {AAAA} date parts,
-- {PRODUTO} the product code, {SEQ} or {SEQ:n} the sequence zero-padded to n digits (at most 20);
-- other characters are copied. Without a format: '{DD}{MM}{AA}-{PRODUTO}-{SEQ:3}'.
CREATE FUNCTION KORVA_PCP.PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(p_data timestamp, p_produto text, p_sequencia numeric,
                                                           p_formato text) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  v_formato text := coalesce(nullif(p_formato, ''), '{DD}{MM}{AA}-{PRODUTO}-{SEQ:3}');
  v_saida text := '';
  v_i int := 1;
  v_fim int;
  v_marca text;
  v_nome text;
  v_largura int;
  v_seq text;
BEGIN
  IF p_data IS NULL AND (p_produto IS NULL OR p_produto = '') AND p_sequencia IS NULL THEN
    RETURN NULL;
  END IF;
  IF p_sequencia IS NOT NULL THEN
    v_seq := pg_catalog.trunc(p_sequencia)::bigint::text;
  END IF;
  WHILE v_i <= pg_catalog.length(v_formato) LOOP
    IF pg_catalog.substr(v_formato, v_i, 1) = '{' THEN
      v_fim := pg_catalog.strpos(pg_catalog.substr(v_formato, v_i), '}');
      IF v_fim > 0 THEN
        v_marca := pg_catalog.substr(v_formato, v_i + 1, v_fim - 2);
        v_nome := pg_catalog.split_part(v_marca, ':', 1);
        v_largura := 0;
        IF pg_catalog.strpos(v_marca, ':') > 0 THEN
          v_largura := least(greatest(coalesce(
                         substring(pg_catalog.split_part(v_marca, ':', 2) FROM '^[0-9]{1,3}')::int, 0), 0), 20);
        END IF;
        IF v_nome = 'DD' THEN
          v_saida := v_saida || coalesce(pg_catalog.to_char(p_data, 'DD'), '');
        ELSIF v_nome = 'MM' THEN
          v_saida := v_saida || coalesce(pg_catalog.to_char(p_data, 'MM'), '');
        ELSIF v_nome = 'AA' THEN
          v_saida := v_saida || coalesce(pg_catalog.to_char(p_data, 'YY'), '');
        ELSIF v_nome = 'AAAA' THEN
          v_saida := v_saida || coalesce(pg_catalog.to_char(p_data, 'YYYY'), '');
        ELSIF v_nome = 'PRODUTO' THEN
          v_saida := v_saida || coalesce(p_produto, '');
        ELSIF v_nome = 'SEQ' THEN
          IF v_seq IS NOT NULL THEN
            IF pg_catalog.left(v_seq, 1) = '-' THEN
              v_saida := v_saida || '-' || pg_catalog.lpad(pg_catalog.substr(v_seq, 2), greatest(v_largura - 1, pg_catalog.length(v_seq) - 1), '0');
            ELSE
              v_saida := v_saida || pg_catalog.lpad(v_seq, greatest(v_largura, pg_catalog.length(v_seq)), '0');
            END IF;
          END IF;
        ELSE
          v_saida := v_saida || pg_catalog.substr(v_formato, v_i, v_fim);
        END IF;
        v_i := v_i + v_fim;
        CONTINUE;
      END IF;
    END IF;
    v_saida := v_saida || pg_catalog.substr(v_formato, v_i, 1);
    v_i := v_i + 1;
  END LOOP;
  RETURN nullif(v_saida, '');
END
$$;
CREATE FUNCTION KORVA_PCP.PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(p_data timestamp, p_produto numeric, p_sequencia numeric,
                                                           p_formato text) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT KORVA_PCP.PKG_LOTE_SEPARACAO__ETIQUETA_LOTE(p_data, p_produto::text, p_sequencia, p_formato)
$$;

-- ------------------------------------------------------------------ KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL

-- ADICIONA_INCONSISTENCIA(company, date, key, kind, document, description): notes an inconsistency
-- found by the online accounting; it stays with the session until recorded or reset. Gives the number
-- noted so far.
CREATE FUNCTION KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA(
    p_empresa numeric, p_data timestamp, p_chave numeric, p_especie text, p_documento text, p_descricao text)
RETURNS numeric LANGUAGE plpgsql AS $$
BEGIN
  PERFORM KORVA.PREPARA_SESSAO();
  INSERT INTO pg_temp.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
  VALUES (p_empresa, p_data, p_chave, nullif(p_especie, ''), nullif(p_documento, ''),
          nullif(p_descricao, ''));
  RETURN (SELECT pg_catalog.count(*) FROM pg_temp.INCONSISTENCIA_PENDENTE);
END
$$;

-- VERIFICA_INCONSISTENCIA: fails with a CTB_ONLINE error while inconsistencies are noted, the way the
-- online accounting refuses a posting.
CREATE FUNCTION KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_notadas bigint;
BEGIN
  PERFORM KORVA.PREPARA_SESSAO();
  SELECT pg_catalog.count(*) INTO v_notadas FROM pg_temp.INCONSISTENCIA_PENDENTE;
  IF v_notadas > 0 THEN
    RAISE EXCEPTION 'ORA-20100: CTB_ONLINE - % inconsistência(s) na contabilização on-line.', v_notadas
      USING ERRCODE = 'P0001';
  END IF;
END
$$;

-- GRAVA_INCONSISTENCIA: records the noted inconsistencies in INCONSISTENCIA_CONTABILIZACAO; gives
-- how many.
CREATE FUNCTION KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA() RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_gravadas bigint;
BEGIN
  PERFORM KORVA.PREPARA_SESSAO();
  INSERT INTO pg_temp.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
  SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO
    FROM pg_temp.INCONSISTENCIA_PENDENTE ORDER BY ORDEM;
  GET DIAGNOSTICS v_gravadas = ROW_COUNT;
  DELETE FROM pg_temp.INCONSISTENCIA_PENDENTE;
  RETURN v_gravadas;
END
$$;

-- ZERA_INCONSISTENCIA: forgets the noted inconsistencies.
CREATE FUNCTION KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM KORVA.PREPARA_SESSAO();
  DELETE FROM pg_temp.INCONSISTENCIA_PENDENTE;
END
$$;

-- ------------------------------------------------------------------ the application role's rights

GRANT USAGE ON SCHEMA KORVA, KORVA_FIS, KORVA_MAT, KORVA_VEN, KORVA_PCP, KORVA_PEC TO KORVA_USER;
GRANT SELECT ON ALL TABLES IN SCHEMA KORVA, KORVA_FIS, KORVA_MAT, KORVA_VEN, KORVA_PCP, KORVA_PEC TO KORVA_USER;
REVOKE SELECT ON KORVA.SENHA_PAPEL FROM KORVA_USER;
