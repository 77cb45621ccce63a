T-SQL control flow as maintenance jobs and stored procedures write it: variables and table
variables, SET options, IF ... ELSE and WHILE with BREAK and CONTINUE, GOTO and labels, WAITFOR,
cursors from DECLARE to DEALLOCATE, TRY/CATCH with THROW and RAISERROR, and transactions with
names and marks. Each case below a line "@@@@" is one text; every one must format, keep every
token and format to the same text again.
@@@@
SET NOCOUNT ON;
SET XACT_ABORT ON;
SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
DECLARE @db sysname, @sql nvarchar(max), @rc int = 0;
DECLARE db_cursor CURSOR LOCAL FAST_FORWARD FOR
    SELECT name FROM sys.databases WHERE state_desc = 'ONLINE' AND database_id > 4;
OPEN db_cursor;
FETCH NEXT FROM db_cursor INTO @db;
WHILE @@FETCH_STATUS = 0
BEGIN
    SET @sql = N'DBCC CHECKDB (' + QUOTENAME(@db) + N') WITH NO_INFOMSGS';
    BEGIN TRY
        EXEC sp_executesql @sql;
    END TRY
    BEGIN CATCH
        SET @rc = @rc + 1;
        PRINT 'Check failed for ' + @db + ': ' + ERROR_MESSAGE();
    END CATCH
    FETCH NEXT FROM db_cursor INTO @db;
END
CLOSE db_cursor;
DEALLOCATE db_cursor;
IF @rc > 0
    RAISERROR ('%d databases failed the check', 16, 1, @rc);
@@@@
CREATE PROCEDURE dbo.usp_PurgeOldOrders
    @cutoff datetime,
    @batch int = 5000
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @deleted int = 1, @total int = 0;
    WHILE @deleted > 0
    BEGIN
        BEGIN TRAN purge_batch;
        DELETE TOP (@batch) FROM dbo.Orders WHERE OrderDate < @cutoff;
        SET @deleted = @@ROWCOUNT;
        SET @total += @deleted;
        COMMIT TRAN purge_batch;
        IF @deleted < @batch
            BREAK;
        WAITFOR DELAY '00:00:01';
    END
    RETURN @total;
END
@@@@
BEGIN TRY
    BEGIN TRANSACTION;
    UPDATE dbo.Accounts SET Balance = Balance - 100 WHERE AccountID = 1;
    UPDATE dbo.Accounts SET Balance = Balance + 100 WHERE AccountID = 2;
    SAVE TRANSACTION before_audit;
    INSERT INTO dbo.AuditLog (Message) VALUES ('transfer');
    COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0
        ROLLBACK TRANSACTION;
    DECLARE @msg nvarchar(2048) = ERROR_MESSAGE(), @sev int = ERROR_SEVERITY(), @state int = ERROR_STATE();
    RAISERROR (@msg, @sev, @state) WITH LOG;
END CATCH
@@@@
DECLARE @i int = 0;
WHILE 1 = 1
BEGIN
    SET @i = @i + 1;
    IF @i % 2 = 0
        CONTINUE;
    IF @i > 9
        GOTO done;
    PRINT @i;
END
done:
PRINT 'finished';
@@@@
DECLARE @orders TABLE (
    id int NOT NULL PRIMARY KEY,
    qty int NOT NULL,
    price money NOT NULL,
    total AS qty * price,
    label AS UPPER(LEFT(CONVERT(varchar(10), id), 4))
);
DECLARE @maxid int = (SELECT MAX(id) FROM dbo.Orders WHERE Status = 'open'),
        @name AS nvarchar(100) = N'none';
INSERT INTO @orders (id, qty, price) SELECT id, qty, price FROM dbo.Orders WHERE id <= @maxid;
SELECT id, total, label FROM @orders ORDER BY total DESC;
@@@@
BEGIN DISTRIBUTED TRANSACTION nightly WITH MARK 'nightly load';
EXEC dbo.usp_LoadStaging;
IF @@ERROR <> 0
BEGIN
    ROLLBACK TRAN nightly;
    RETURN;
END
COMMIT WORK;
@@@@
CREATE TRIGGER dbo.trg_Products_Price ON dbo.Products
AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON;
    IF UPDATE(Price) OR UPDATE(Discount)
    BEGIN
        INSERT INTO dbo.PriceHistory (ProductID, OldPrice, NewPrice)
        SELECT d.ProductID, d.Price, i.Price FROM deleted d JOIN inserted i ON i.ProductID = d.ProductID;
    END
    ELSE IF NOT UPDATE(Name)
        RETURN;
END
@@@@
DECLARE @c CURSOR;
SET @c = CURSOR LOCAL FORWARD_ONLY STATIC READ_ONLY FOR SELECT name FROM sys.tables;
OPEN @c;
FETCH NEXT FROM @c INTO @name;
CLOSE @c;
DEALLOCATE @c;
@@@@
DECLARE emp_cursor INSENSITIVE SCROLL CURSOR FOR
SELECT EmployeeID, LastName FROM dbo.Employees ORDER BY LastName;
OPEN GLOBAL emp_cursor;
FETCH LAST FROM emp_cursor;
FETCH ABSOLUTE 2 FROM emp_cursor INTO @id, @last;
FETCH RELATIVE -1 FROM emp_cursor;
CLOSE GLOBAL emp_cursor;
DEALLOCATE CURSOR emp_cursor;
@@@@
SET IDENTITY_INSERT dbo.Regions ON;
INSERT INTO dbo.Regions (RegionID, Name) VALUES (10, 'North');
SET IDENTITY_INSERT dbo.Regions OFF;
SET ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL ON;
SET DEADLOCK_PRIORITY LOW;
SET LOCK_TIMEOUT 5000;
SET DATEFORMAT dmy;
SET ROWCOUNT 0;
SET STATISTICS IO ON;
@@@@
USE master;
WAITFOR TIME '22:30';
BEGIN TRY
    THROW 50001, 'Nothing to do', 1;
END TRY
BEGIN CATCH
    PRINT ERROR_NUMBER();
    THROW;
END CATCH
@@@@
IF EXISTS (SELECT 1 FROM dbo.Jobs WHERE Status = 'running')
BEGIN
    PRINT 'busy';
    RETURN;
END
ELSE
BEGIN
    UPDATE dbo.Jobs SET Status = 'running', StartedAt = GETDATE() WHERE JobID = 7;
END
@@@@
DECLARE @handle uniqueidentifier, @body varbinary(max);
WAITFOR (
    RECEIVE TOP (1) @handle = conversation_handle, @body = message_body FROM dbo.TargetQueue
), TIMEOUT 5000;
IF @handle IS NULL
    RETURN;
@@@@
CREATE PROCEDURE dbo.usp_Transfer @from int, @to int, @amount money
AS
SET XACT_ABORT ON;
BEGIN TRY
    BEGIN TRAN transfer;
    UPDATE dbo.Accounts SET Balance -= @amount WHERE AccountID = @from;
    UPDATE dbo.Accounts SET Balance += @amount WHERE AccountID = @to;
    COMMIT TRAN transfer;
END TRY
BEGIN CATCH
    IF XACT_STATE() <> 0 ROLLBACK TRAN transfer
    ;THROW
END CATCH
@@@@
DECLARE @tries int = 0, @ok bit = 0;
retry:
BEGIN TRY
    SET @tries += 1;
    EXEC dbo.usp_SyncInventory;
    SET @ok = 1;
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() = 1205 AND @tries < 3
    BEGIN
        WAITFOR DELAY '00:00:02';
        GOTO retry;
    END
    ELSE
        THROW;
END CATCH
@@@@
CREATE PROCEDURE dbo.usp_TransferStock
    @fromWarehouse int,
    @toWarehouse int,
    @sku varchar(20),
    @qty int OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @available int, @lockResult int, @msg nvarchar(400);

    BEGIN TRY
        BEGIN TRANSACTION stock_move WITH MARK 'stock transfer';
        EXEC @lockResult = sp_getapplock @Resource = 'stock', @LockMode = 'Exclusive', @LockTimeout = 5000;
        IF @lockResult < 0
        BEGIN
            SET @msg = N'Could not lock stock for ' + @sku;
            ;THROW 50010, @msg, 1;
        END

        SELECT @available = QtyOnHand FROM dbo.Stock WITH (UPDLOCK) WHERE WarehouseId = @fromWarehouse AND Sku = @sku;
        IF @available IS NULL OR @available < @qty
        BEGIN
            SAVE TRANSACTION before_partial;
            SET @qty = ISNULL(@available, 0);
        END
        UPDATE dbo.Stock SET QtyOnHand = QtyOnHand - @qty WHERE WarehouseId = @fromWarehouse AND Sku = @sku;
        UPDATE dbo.Stock SET QtyOnHand = QtyOnHand + @qty WHERE WarehouseId = @toWarehouse AND Sku = @sku;
        COMMIT TRANSACTION stock_move;
    END TRY
    BEGIN CATCH
        IF XACT_STATE() <> 0
            ROLLBACK TRANSACTION;
        ;THROW
    END CATCH
    RETURN 0;
END
@@@@
DECLARE @name sysname, @pos int = 0, @rows int;
DECLARE @report TABLE (Position int NOT NULL PRIMARY KEY, TableName sysname NOT NULL, RowsCounted bigint NULL);
DECLARE tables_cur SCROLL CURSOR FOR
    SELECT QUOTENAME(s.name) + '.' + QUOTENAME(t.name) FROM sys.tables t JOIN sys.schemas s ON s.schema_id = t.schema_id;
OPEN tables_cur;
FETCH LAST FROM tables_cur INTO @name;
FETCH ABSOLUTE 1 FROM tables_cur INTO @name;
WHILE @@FETCH_STATUS = 0
BEGIN
    SET @pos += 1;
    IF @name LIKE '%[_]archive%'
    BEGIN
        FETCH NEXT FROM tables_cur INTO @name;
        CONTINUE;
    END
    INSERT INTO @report (Position, TableName) VALUES (@pos, @name);
    IF @pos >= 500 BREAK;
    FETCH NEXT FROM tables_cur INTO @name;
END
CLOSE tables_cur;
DEALLOCATE tables_cur;
SELECT Position, TableName FROM @report ORDER BY Position;
GO
;WITH recent AS (SELECT TOP (10) OrderId, CustomerId FROM dbo.Orders ORDER BY OrderDate DESC)
SELECT r.OrderId, c.Name FROM recent r JOIN dbo.Customers c ON c.CustomerId = r.CustomerId;
GO
DECLARE @c CURSOR;
SET @c = CURSOR LOCAL FAST_FORWARD FOR SELECT CustomerId FROM dbo.Customers WHERE IsActive = 1;
OPEN @c;
FETCH NEXT FROM @c INTO @id;
CLOSE @c;
DEALLOCATE @c;
GO
DECLARE @attempt int = 0;
retry:
BEGIN TRY
    SET @attempt += 1;
    EXEC dbo.usp_ProcessQueue;
END TRY
BEGIN CATCH
    IF ERROR_NUMBER() = 1205 AND @attempt < 3
    BEGIN
        WAITFOR DELAY '00:00:02';
        GOTO retry;
    END
    ELSE
        ;THROW;
END CATCH
GO
BEGIN DISTRIBUTED TRANSACTION;
UPDATE LinkedSrv.Sales.dbo.Totals SET Amount = Amount + 10 WHERE Id = 1;
COMMIT WORK;
BEGIN TRAN;
DELETE FROM #staging;
ROLLBACK TRAN;
@@@@
USE Inventory;
GO
IF OBJECT_ID('tempdb..#moves') IS NOT NULL DROP TABLE #moves;
CREATE TABLE #moves (MoveId int IDENTITY(1,1) PRIMARY KEY, Sku varchar(20) NOT NULL, Qty int NOT NULL);
DECLARE @i int = 1, @n int, @sku varchar(20);
SELECT @n = COUNT(*) FROM dbo.PendingMoves;
WHILE @i <= @n
BEGIN
    SELECT @sku = Sku FROM dbo.PendingMoves WHERE RowNo = @i;
    IF @sku IS NULL
        PRINT 'missing row ' + CAST(@i AS varchar(10));
    ELSE IF @sku LIKE 'TMP%'
    BEGIN
        SET @i = @i + 1;
        CONTINUE;
    END
    ELSE
        INSERT INTO #moves (Sku, Qty) SELECT Sku, Qty FROM dbo.PendingMoves WHERE RowNo = @i;
    SET @i = @i + 1;
END
IF NOT EXISTS (SELECT 1 FROM #moves)
BEGIN
    RAISERROR ('Nothing to move', 10, 1) WITH NOWAIT;
    RETURN;
END
GO
CREATE TRIGGER dbo.trg_Stock_Audit ON dbo.Stock
AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON;
    IF UPDATE(QtyOnHand) OR UPDATE(Sku)
    BEGIN
        INSERT INTO dbo.StockAudit (Sku, OldQty, NewQty, ChangedAt)
        SELECT d.Sku, d.QtyOnHand, i.QtyOnHand, SYSDATETIME()
        FROM deleted d JOIN inserted i ON i.StockId = d.StockId;
    END
END
GO
CREATE FUNCTION dbo.fn_ReorderLevel (@sku varchar(20))
RETURNS int
AS
BEGIN
    DECLARE @level int;
    SELECT @level = ReorderLevel FROM dbo.Products WHERE Sku = @sku;
    IF @level IS NULL
        SET @level = 10;
    RETURN @level;
END
GO
@@@@
-- nightly load of staged orders into the warehouse
set nocount on;
set xact_abort on;

declare @batch_id int,
        @rows int = 0,
        @started datetime2(3) = sysdatetime(),
        @msg nvarchar(400);

declare @errors table (
    row_id int not null primary key,
    reason varchar(200) null,
    logged_at datetime not null default getdate()
);

if object_id('tempdb..#stage') is not null
    drop table #stage;

create table #stage (
    order_id int not null,
    customer_id int not null,
    amount money null
);

insert into #stage (order_id, customer_id, amount)
select o.order_id, o.customer_id, o.amount
from staging.orders o with (nolock)
where o.load_date >= dateadd(day, -1, cast(getdate() as date));

select @rows = @@rowcount;

if @rows = 0
begin
    print 'nothing to load';
    return;
end
else if @rows > 100000
begin
    raiserror ('too many rows staged: %d', 10, 1, @rows) with nowait;
end

begin try
    begin transaction load_orders;

    insert into dw.fact_orders (order_id, customer_id, amount, batch_id)
    select s.order_id, s.customer_id, isnull(s.amount, 0), @batch_id
    from #stage s
    where not exists (select 1 from dw.fact_orders f where f.order_id = s.order_id);

    set @msg = concat('loaded ', @@rowcount, ' rows in ', datediff(ms, @started, sysdatetime()), ' ms');
    print @msg;

    commit transaction load_orders;
end try
begin catch
    if @@trancount > 0
        rollback transaction load_orders;
    insert into @errors (row_id, reason) values (error_line(), left(error_message(), 200));
    throw;
end catch
@@@@
declare @name sysname, @stmt nvarchar(max), @i int = 0, @max_retries int = 3;
declare index_cursor cursor local static read_only for
    select quotename(s.name) + '.' + quotename(t.name)
    from sys.tables t
    join sys.schemas s on s.schema_id = t.schema_id
    where t.is_ms_shipped = 0
    order by t.name;
open index_cursor;
fetch next from index_cursor into @name;
while @@fetch_status = 0
begin
    set @stmt = N'alter index all on ' + @name + N' rebuild';
    set @i = 0;
retry:
    begin try
        exec sp_executesql @stmt;
    end try
    begin catch
        set @i += 1;
        if @i < @max_retries
        begin
            waitfor delay '00:00:05';
            goto retry;
        end
        print 'giving up on ' + @name;
    end catch
    fetch next from index_cursor into @name;
end
close index_cursor;
deallocate index_cursor;
@@@@
create procedure dbo.usp_transfer_funds
    @from_account int,
    @to_account int,
    @amount decimal(18, 2),
    @result_code int output
as
begin
    set nocount on;
    declare @balance decimal(18, 2);
    if @amount <= 0
    begin
        set @result_code = -1;
        return -1;
    end
    begin tran transfer_tran with mark 'funds transfer';
    select @balance = balance from dbo.accounts with (updlock, rowlock) where account_id = @from_account;
    if @balance is null or @balance < @amount
    begin
        rollback tran transfer_tran;
        set @result_code = -2;
        return -2;
    end
    update dbo.accounts set balance = balance - @amount where account_id = @from_account;
    update dbo.accounts set balance = balance + @amount where account_id = @to_account;
    save tran after_update;
    if @@error <> 0
        rollback tran after_update;
    commit tran transfer_tran;
    set @result_code = 0;
    return 0;
end
@@@@
use reporting
go
if exists (select * from sys.objects where object_id = object_id(N'dbo.daily_totals') and type in (N'U'))
    drop table dbo.daily_totals
go
declare @d date = '2024-01-01', @end date = '2024-01-31';
declare @totals table (day date primary key, total money, check (total >= 0));
while @d <= @end
begin
    if datepart(weekday, @d) in (1, 7)
    begin
        set @d = dateadd(day, 1, @d);
        continue;
    end
    insert into @totals (day, total)
    select @d, sum(amount) from dbo.orders where order_date = @d;
    set @d = dateadd(day, 1, @d);
end
select day, total from @totals order by day;
go
@@@@
declare @doc xml = N'<r><i id="1"/><i id="2"/></r>', @h hierarchyid, @g geography;
set @doc.modify('insert <i id="3"/> into (/r)[1]');
select t.c.value('@id', 'int') as id, @doc.exist('/r/i') as has_items
from @doc.nodes('/r/i') t(c);
set @h = hierarchyid::GetRoot();
select @h.GetDescendant(null, null).ToString() as child;
set @g = geography::Point(47.65, -122.34, 4326);
declare cur cursor for select id from dbo.items;
declare @c cursor;
set @c = cursor forward_only static for select id from dbo.items;
open @c;
fetch next from @c into @i;
close @c;
deallocate @c;
@@@@
if not exists (select 1 from sys.schemas where name = 'audit')
begin
    exec ('create schema audit');
end
else
begin
    print 'schema audit exists';
end
go
if object_id(N'audit.usp_log', N'P') is not null
    drop procedure audit.usp_log;
go
create procedure audit.usp_log
    @event varchar(50),
    @detail nvarchar(max) = null
as
begin
    set nocount on;
    set @detail = coalesce(@detail, N'');
    insert into audit.events (event_name, detail, logged_by)
    values (@event, @detail, suser_sname());
    return @@error;
end
go
declare @retry int = 0;
while exists (select 1 from dbo.queue where status = 'pending')
begin
    begin tran;
    update top (100) dbo.queue set status = 'done' where status = 'pending';
    if xact_state() = -1
        rollback;
    else if xact_state() = 1
        commit;
    set @retry = @retry + 1;
    if @retry >= 10 break;
end
set rowcount 0;
set dateformat dmy;
set statistics io on;
set language us_english;
set quoted_identifier off;
set @retry = null;
select @retry = count(*), @detail = max(name) from dbo.queue;
set @retry = (select count(*) from dbo.queue where status = 'done');
print N'done: ' + cast(@retry as nvarchar(10));
throw 50001, 'queue not empty', 1;
